#include "pxl/addons/effects/chainable/PxWaveEffect.h"

#include "pxl/math/PxMath.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Number.h"

#include "displaykit/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pxl
{

namespace
{
// Far beyond any bitmap side, as copies treat positions beyond it.
constexpr double kFar = 1099511627776.0;
} // namespace

PxWaveEffect::PxWaveEffect(PxWaveMode mode_, int32_t strength_, double center_, double speed_,
                           int32_t wavelength_, PxWaveDirection direction_, double interlaceOffset)
    : mode(mode_), speed(speed_), center(center_), direction(direction_), wavelength(wavelength_),
      strength(strength_)
{
    offset = PxPoint::get(0, 0);
    set_interlaceOffset(interlaceOffset);
}

double PxWaveEffect::set_interlaceOffset(double value)
{
    interlaceOffset_ = value < 0 ? 0 : (value > 1 ? 1 : value);
    return interlaceOffset_;
}

void PxWaveEffect::update(double elapsed)
{
    _time += elapsed * speed;
}

double PxWaveEffect::calculateOffset(double p) const
{
    double shift = 0;
    if (interlaceOffset_ != 0 && interlaceOffset_ != 1 && PxMath::isOdd(p))
        shift = interlaceOffset_ * (std::numbers::pi * 2);
    const double phase = wavelength != 0 ? p / wavelength : 0;
    return PxMath::fastSin(phase + _time + shift);
}

std::shared_ptr<displaykit::BitmapData>
PxWaveEffect::apply(std::shared_ptr<displaykit::BitmapData> bitmapData)
{
    const int32_t W = bitmapData->width();
    const int32_t H = bitmapData->height();
    const int32_t S = strength;
    const bool horizontal = direction == PxWaveDirection::HORIZONTAL;
    const int32_t extraWidth = horizontal ? S * 2 : 0;
    const int32_t extraHeight = horizontal ? 0 : S * 2;
    if (offset)
        offset->set(horizontal ? -S : 0, horizontal ? 0 : -S);

    bool fresh = false;
    if (!_pixels || _pixels->width() < W + extraWidth || _pixels->height() < H + extraHeight)
    {
        if (_pixels)
            _pixels->dispose();
        _pixels = displaykit::BitmapData::create(W + extraWidth, H + extraHeight, true, 0);
        fresh = true;
    }

    // Where each line lands: lines next to each other that land at the same whole-pixel place form
    // one run, copied as one block.
    const int32_t L = horizontal ? H : W;
    runs_.clear();
    const double centerLine = L * center;
    int32_t i = 0;
    // At rest (no strength) no line moves, and every line is copied: in one run, at its place. Not
    // for an END wave whose centre line is no number or lies beyond the Int range, where the lines
    // before it are stepped over by what ceilInt makes of it.
    if (S == 0 && L > 0 && (mode != PxWaveMode::END || centerLine <= 2147483647.0))
    {
        runs_.push_back({0, L, 0});
        i = L;
    }
    while (i < L)
    {
        double amplitude = S;
        int32_t k = 1;
        if (mode == PxWaveMode::START)
        {
            if (centerLine >= i)
                amplitude = centerLine > 0 ? S * (1 - i / centerLine) : 0;
            else
            {
                amplitude = 0;
                k = L - i;
            }
        }
        else if (mode == PxWaveMode::END)
        {
            if (i >= centerLine)
                amplitude = S * (1 - (1 - static_cast<double>(i) / L) / (1 - center));
            else
            {
                amplitude = 0;
                k = rt::ceilInt(centerLine);
            }
        }
        double shift = amplitude * calculateOffset(i);
        if (!std::isfinite(shift))
            shift = 0;
        // Where the line lands, truncated toward zero as a copy places it.
        const int64_t place = int64_t(std::clamp(S + shift, -kFar, kFar));
        // The lines a copy of k lines from line i writes: the input has L of them.
        const int64_t end = std::min<int64_t>(int64_t(i) + k, L);
        if (end > i)
        {
            if (runs_.empty() || runs_.back().end != i || runs_.back().place != place)
                runs_.push_back({i, end, place});
            else
                runs_.back().end = end;
        }
        i += k > 0 ? k : 1;
    }

    // The same input (the same pixels, and so the same size: a clone of the same picture), laid out the
    // same way, over a buffer nothing has changed since: the buffer already holds the picture.
    const displaykit::BitmapData::ContentKey inputKey = bitmapData->contentKey();
    const bool unchanged = !fresh && inputKey.id != 0 && inputKey == lastInputKey_ &&
                           _pixels->contentKey() == lastBufferKey_ && horizontal == lastHorizontal_ &&
                           runs_ == lastRuns_;
    if (!unchanged)
    {
        draw(*bitmapData, horizontal, fresh);
        lastBufferKey_ = _pixels->contentKey();
        lastInputKey_ = inputKey;
        lastHorizontal_ = horizontal;
        std::swap(runs_, lastRuns_);
    }
    bitmapData->dispose();
    return _pixels->clone();
}

// Writes the runs: only the buffer's pixels that no copy writes are cleared (none in a buffer just
// made clear), so the picture is the one a clear of the whole buffer followed by a copy of each line
// gives.
void PxWaveEffect::draw(const displaykit::BitmapData& input, bool horizontal, bool fresh)
{
    const int32_t W = input.width();
    const int32_t H = input.height();
    const int64_t lineLength = horizontal ? W : H;
    const int64_t bufferLines = horizontal ? _pixels->height() : _pixels->width();
    const int64_t across = horizontal ? _pixels->width() : _pixels->height();
    // Clears lines [from, to) of the buffer outside [keepFrom, keepTo) along them.
    auto clearAround = [&](int64_t from, int64_t to, int64_t keepFrom, int64_t keepTo)
    {
        if (fresh)
            return;
        const double lines = double(to - from);
        if (horizontal)
        {
            _pixels->fillRect(displaykit::Rectangle(0, double(from), double(keepFrom), lines), 0);
            _pixels->fillRect(
                displaykit::Rectangle(double(keepTo), double(from), double(across - keepTo), lines), 0);
        }
        else
        {
            _pixels->fillRect(displaykit::Rectangle(double(from), 0, lines, double(keepFrom)), 0);
            _pixels->fillRect(
                displaykit::Rectangle(double(from), double(keepTo), lines, double(across - keepTo)), 0);
        }
    };
    // The first line not yet written or cleared.
    int64_t cleared = 0;
    for (const Run& run : runs_)
    {
        if (run.start > cleared)
            clearAround(cleared, run.start, 0, 0);
        const double first = double(run.start), count = double(run.end - run.start),
                     place = double(run.place);
        if (horizontal)
        {
            _nativeRect.setTo(0, first, W, count);
            _nativePoint.setTo(place, first);
        }
        else
        {
            _nativeRect.setTo(first, 0, count, H);
            _nativePoint.setTo(first, place);
        }
        _pixels->copyPixels(input, _nativeRect, _nativePoint);
        const int64_t keepFrom = std::clamp<int64_t>(run.place, 0, across);
        const int64_t keepTo = std::clamp<int64_t>(run.place + lineLength, keepFrom, across);
        clearAround(run.start, run.end, keepFrom, keepTo);
        cleared = run.end;
    }
    if (bufferLines > cleared)
        clearAround(cleared, bufferLines, 0, 0);
}

void PxWaveEffect::destroy()
{
    offset = PxDestroyUtil::put(offset);
    if (_pixels)
        _pixels->dispose();
    _pixels = nullptr;
}

} // namespace pxl
