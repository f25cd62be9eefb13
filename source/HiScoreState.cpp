/*
 * Lays out the score table in the constructor with everything transparent, then fades it in line
 * by line. The constructor decides which rows fit above the buttons, init connects the buttons,
 * and create starts the tweens. Both buttons end in leave, which acts only while ready is set; the
 * tween that fades the buttons in sets it when it completes.
 */
#include "source/HiScoreState.h"

#include "source/PlayState.h"
#include "source/RainbowText.h"
#include "source/Sounds.h"
#include "source/TitleState.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/ui/PxButtonEvent.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxAxes.h"
#include "pxl/util/PxUnicodeUtil.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>

namespace
{
// A missing field shows as nothing rather than as "null".
std::string textOf(const rt::Dynamic& value)
{
    return value.is_null() ? std::string() : rt::asText(value);
}

// Where the table's line of that index stands.
double lineY(size_t index)
{
    // Index 0 stands at 8 and index 3 at 32. The constructor uses the same formula to count the
    // rows that fit, so the two always agree.
    return 8 + 8 * static_cast<double>(index);
}

// Has no click handler yet; init attaches it.
std::shared_ptr<pxl::PxSpriteButton> makeButton(const char* image)
{
    auto button = rt::make<pxl::PxSpriteButton>(0, 0);
    button->loadGraphic(pxl::GraphicSource(image), true, 36, 12);
    return button;
}
} // namespace

HiScoreState::HiScoreState(rt::MakeToken, rt::Dynamic answer, std::string initials, int32_t score,
                           std::vector<std::string> note)
    : pxl::PxSubState(0)
{
    ready = false;
    font = pxl::PxBitmapFont::fromAngelCode(pxl::GraphicSource("assets/images/simple_font.png"),
                                            "assets/images/simple_font.xml");

    frame = rt::make<pxl::PxSprite>(0, 0, pxl::GraphicSource("assets/images/screen_frame.png"));
    frame->screenCenter(pxl::PxAxes::XY);
    frame->set_alpha(0);
    add(frame);

    // Placed before any line is added because its top edge limits the rows, but added to the
    // screen only after them.
    buttonReplay = makeButton("assets/images/replay_button.png");
    buttonReplay->set_x(frame->get_x() + 2);
    buttonReplay->set_y(frame->get_y() + frame->get_height() - 2 - buttonReplay->get_height());

    addLine("Hi Scores");
    addLine("");
    for (const std::string& line : note)
        addLine(line);

    // Services put the rows straight under "scores" or one level deeper; whichever is an array.
    // Only the rows that stay clear of the buttons are shown: the first ones, or, when the
    // player's own row lies beyond them, the run of rows around it.
    const rt::Dynamic& scores = rt::field(rt::field(answer, "data"), "scores");
    const rt::Dynamic& rows = scores.is_array() ? scores : rt::field(scores, "scores");
    if (rows.is_array())
    {
        size_t fit = 0;
        // The heading, the blank line and the note are already in messages and use up room. With 2
        // lines there, a line height of 8 and the button at 100, 9 rows fit: the last one starts
        // at 88 and ends at 96.
        while (lineY(messages.size() + fit) + font->lineHeight <= buttonReplay->get_y())
            ++fit;
        size_t first = 0;
        if (rows.size() > fit)
            for (size_t i = 0; i < rows.size(); ++i)
                if (isOwnRow(rows[i], initials, score))
                {
                    // Puts the player's row near the middle without running past the end. With 9
                    // of 20 rows fitting, index 12 shows rows 8 to 16, and index 15 shows 11 to
                    // 19. The checks on i and on the number of rows keep both unsigned
                    // subtractions from wrapping.
                    if (i >= fit)
                        first = std::min(i - fit / 2, rows.size() - fit);
                    // The first matching row decides, even if it is among the rows shown anyway.
                    break;
                }
        for (size_t i = first; i < rows.size() && i < first + fit; ++i)
            addLine(rowText(rows[i]), isOwnRow(rows[i], initials, score));
    }

    buttonQuit = makeButton("assets/images/exit_button.png");
    buttonQuit->set_x(frame->get_x() + frame->get_width() - 2 - buttonQuit->get_width());
    buttonQuit->set_y(frame->get_y() + frame->get_height() - 2 - buttonQuit->get_height());
    buttonReplay->set_alpha(0);
    buttonQuit->set_alpha(0);
    add(buttonReplay);
    add(buttonQuit);
}

// The callbacks need a weak pointer to the screen, which cannot be had in the constructor because
// no shared_ptr owns the object there.
void HiScoreState::init()
{
    pxl::PxSubState::init();
    std::weak_ptr<HiScoreState> weak = std::static_pointer_cast<HiScoreState>(shared_from_this());
    buttonReplay->onUp->callback = [weak]
    {
        if (auto screen = weak.lock())
            screen->closeReplay();
    };
    buttonQuit->onUp->callback = [weak]
    {
        if (auto screen = weak.lock())
            screen->closeQuit();
    };
}

std::string HiScoreState::rowText(const rt::Dynamic& row)
{
    // Initials ABC with amount 1234 give "ABC ", 16 dots, a blank and 001234. Length is counted in
    // characters rather than bytes, so accented letters do not upset the columns.
    std::string line = textOf(rt::field(row, "initials")) + " ";
    for (int32_t length = pxl::PxUnicodeUtil::uLength(line); length < 20; ++length)
        line += '.';
    std::string amount = textOf(rt::field(row, "amount"));
    const int32_t digits = pxl::PxUnicodeUtil::uLength(amount);
    // Longer amounts are kept whole. A missing amount is an empty text here and comes out as
    // 000000.
    if (digits < 6)
        amount.insert(0, static_cast<size_t>(6 - digits), '0');
    return line + " " + amount;
}

bool HiScoreState::isOwnRow(const rt::Dynamic& row, const std::string& initials, int32_t score)
{
    const rt::Dynamic& rowInitials = rt::field(row, "initials");
    const rt::Dynamic& amount = rt::field(row, "amount");
    // Null is ruled out before the conversion to text, so a row without initials cannot match a
    // player who entered "null".
    if (rowInitials.is_null() || amount.is_null() || rt::asText(rowInitials) != initials)
        return false;
    const std::optional<int32_t> number = rt::parseInt(rt::asText(amount));
    return number && *number == score;
}

// The row comes from the number of lines so far, so the line is placed before it is pushed. Lines
// start transparent and only create fades them in; one added later would stay invisible.
void HiScoreState::addLine(const std::string& text, bool highlight)
{
    std::shared_ptr<pxl::PxBitmapText> line =
        highlight ? rt::make<RainbowText>(font) : rt::make<pxl::PxBitmapText>(font);
    // Comes before the centring, which depends on the width of the text.
    line->set_text(text);
    line->set_alignment("center");
    line->setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(0xFF333333), 1);
    line->set_y(lineY(messages.size()));
    line->screenCenter(pxl::PxAxes::X);
    line->set_alpha(0);
    messages.push_back(line);
    add(line);
}

// Line i starts its fade after 0.2 * i seconds and the buttons follow the last line. With 12 lines
// they start at 2.4 seconds and accept clicks from 2.6.
void HiScoreState::create()
{
    pxl::PxTween::tween(frame, {{"alpha", 1}}, 0.2, oneShot(&pxl::PxEase::circOut));
    for (size_t i = 0; i < messages.size(); ++i)
        pxl::PxTween::tween(messages[i], {{"alpha", 1}}, 0.2,
                            delayed(&pxl::PxEase::circOut, 0.2 * static_cast<double>(i)));

    std::weak_ptr<HiScoreState> weak = std::static_pointer_cast<HiScoreState>(shared_from_this());
    // One number drives the alpha of both buttons, so they appear together, and its completion
    // opens them for clicks.
    pxl::PxTween::num(0, 1, 0.2,
                      delayed(&pxl::PxEase::circOut, 0.2 * static_cast<double>(messages.size()),
                              [weak](pxl::PxTween*)
                              {
                                  if (auto screen = weak.lock())
                                      screen->ready = true;
                              }),
                      [weak](double value)
                      {
                          if (auto screen = weak.lock())
                          {
                              screen->buttonReplay->set_alpha(value);
                              screen->buttonQuit->set_alpha(value);
                          }
                      });
    pxl::PxSubState::create();
}

void HiScoreState::closeReplay()
{
    leave(true);
}

void HiScoreState::closeQuit()
{
    leave(false);
}

// Clearing ready at once means that only the first click on either button counts.
void HiScoreState::leave(bool replay)
{
    if (!ready)
        return;
    ready = false;
    Sounds::play("click", 0.2);
    // Captures only the choice, so it does not depend on this screen, and the next state is not
    // built until the fade ends.
    auto next = [replay]
    {
        pxl::PxG::switchState(replay ? std::static_pointer_cast<pxl::PxState>(rt::make<PlayState>())
                                     : makeTitleState());
    };
    // Forced, so a fade still under way cannot swallow the way out.
    pxl::PxG::camera->fade(0xFF000000, 1, false, next, true);
}

std::shared_ptr<pxl::PxState> HiScoreState::makeTitleState()
{
    return rt::make<TitleState>();
}
