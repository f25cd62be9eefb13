/*
 * Uses its own text as the counter: each update parses the number shown, adds one step and writes
 * it back.
 */
#include "source/ScoreDisplay.h"

#include "source/GameFonts.h"

#include <cerrno>
#include <cstdlib>

ScoreDisplay::ScoreDisplay() : pxl::PxBitmapText(GameFonts::largeNumbers())
{
    set_autoSize(false);
    set_fieldWidth(56);
    set_alignment(pxl::PxTextAlign::RIGHT);
    set_color(0xFFA500);
}

void ScoreDisplay::update(double elapsed)
{
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text_.c_str(), &end, 10);
    // Text without a leading number, or one out of range, counts as 0.
    const int64_t shown = (end == text_.c_str() || errno != 0) ? 0 : parsed;
    const int64_t diff = static_cast<int64_t>(showAmount) - shown;
    if (diff > 0)
    {
        int64_t step = 1;
        // A difference of 2500 closes in seven updates: 1000 twice, then 100 five times.
        for (int64_t p = 1000000; p > 1; p /= 10)
            if (diff > p - 1)
            {
                step = p;
                break;
            }
        set_text(std::to_string(shown + step));
    }
    pxl::PxBitmapText::update(elapsed);
}
