/*
 * Checks that rainbow text and the shared flash colour take their colour from the game clock,
 * cycling through seven entries. One test calls the colour calculation directly; the others set
 * the game's tick count and then draw texts or ask for the current index.
 */
#include "support/ScreenFixture.h"

#include "source/FlashColors.h"
#include "source/RainbowText.h"

#include "pxl/graphics/frames/PxBitmapFont.h"

using gametest::ScreenFixture;

namespace
{

class Rainbow : public ScreenFixture
{
protected:
    std::shared_ptr<RainbowText> text(int32_t speed = RainbowText::DEFAULT_SPEED)
    {
        auto made = rt::make<RainbowText>(
            pxl::PxBitmapFont::fromAngelCode(std::string("assets/images/simple_font.png"),
                                             std::string("assets/images/simple_font.xml")),
            speed);
        made->set_text("NAME");
        pxl::PxG::get_state()->add(made);
        return made;
    }
    // Drops the top byte, so that a text's tint can be compared as plain RGB.
    uint32_t rgb(const RainbowText& t) const { return static_cast<uint32_t>(t.get_color()) & 0xFFFFFF; }
};

} // namespace

TEST_F(Rainbow, ColourFollowsTheClockInSevenSteps)
{
    const RainbowText plain;
    EXPECT_EQ(plain.speed, 100);
    struct Case
    {
        int32_t speed;
        double ticks;
        uint32_t color;
    };
    // The entry is ticks / speed, modulo 7: 250 ticks at speed 100 give 2, the third colour, and
    // 700 wraps to the first. A speed of zero or less stays on the first colour.
    const std::vector<Case> cases = {
        {100, 0, 0xFFFF0000},    {100, 99, 0xFFFF0000},   {100, 100, 0xFFFFFF00}, {100, 250, 0xFF008000},
        {100, 399, 0xFF00FFFF},  {100, 400, 0xFF0000FF},  {100, 550, 0xFFFF00FF}, {100, 600, 0xFFFFFFFF},
        {100, 699, 0xFFFFFFFF},  {100, 700, 0xFFFF0000},  {250, 249, 0xFFFF0000}, {250, 250, 0xFFFFFF00},
        {250, 1749, 0xFFFFFFFF}, {250, 1750, 0xFFFF0000}, {0, 5000, 0xFFFF0000},  {-100, 150, 0xFFFF0000},
    };
    for (const Case& c : cases)
    {
        RainbowText t(nullptr, c.speed);
        EXPECT_EQ(t.colorAt(c.ticks), c.color) << "speed " << c.speed << " at " << c.ticks;
    }
}

TEST_F(Rainbow, DrawRecoloursOnlyAShownText)
{
    auto shown = text();
    auto later = text();
    auto faded = text();
    faded->set_alpha(0);
    auto hidden = text();
    hidden->set_visible(false);
    auto dead = text();
    dead->kill();
    // A colour outside the cycle, so any recolouring would show.
    for (const auto& t : {faded, hidden, dead})
        t->set_color(0x123456);

    game->ticks = 130;
    // Calls draw directly, so skipping a faded, hidden or dead text is up to draw itself and not
    // to the state that holds it.
    for (const auto& t : {shown, later, faded, hidden, dead})
        t->draw();
    EXPECT_EQ(rgb(*shown), 0xFFFF00u);
    EXPECT_EQ(rgb(*later), 0xFFFF00u);
    for (const auto& t : {faded, hidden, dead})
        EXPECT_EQ(rgb(*t), 0x123456u);
}

TEST_F(Rainbow, FlashColourIndexStaysInTheTableWhenTheClockWraps)
{
    struct Case
    {
        int32_t ticks;
        int32_t index;
    };
    // Negative ticks must give 0, since a plain C++ remainder could be negative: -150 / 100 % 7 is
    // -1. At INT32_MAX, 21474836 % 7 is 5.
    const Case cases[] = {
        {0, 0}, {99, 0}, {100, 1}, {650, 6}, {700, 0}, {INT32_MAX, 5}, {INT32_MIN, 0}, {-150, 0}, {-1, 0},
    };
    for (const Case& c : cases)
    {
        game->ticks = c.ticks;
        EXPECT_EQ(FlashColors::indexNow(), c.index) << "at " << c.ticks;
    }
}
