/*
 * Feeds the score screen prepared answers and checks the lines it builds, the rows it leaves out
 * and what its buttons do. answerWith wraps a list of rows in the nesting the screen reads, show
 * makes a screen from such an answer the current state and runs one step, and the tests then read
 * its messages. These hold the heading, an empty line, any notes and then the rows, each 8 pixels
 * below the one before. A row whose initials and amount match those given to the screen is the
 * player's own and becomes a RainbowText.
 */
#include "support/PlayFixture.h"

#include "source/HiScoreState.h"
#include "source/RainbowText.h"
#include "source/Sounds.h"
#include "source/TitleState.h"

#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/ui/PxSpriteButton.h"
#include "quorlib/QuorAPI.h"

#include <algorithm>

using gametest::PlayFixture;

namespace
{

class HiScores : public PlayFixture
{
protected:
    std::vector<std::string> sounds;
    std::shared_ptr<HiScoreState> screen;

    void SetUp() override
    {
        PlayFixture::SetUp();
        quorlib::QuorAPI::reset();
        start();
        Globals::initGame();
        // Hooked up last, so sounds played earlier in the set-up stay out of the list.
        Sounds::onPlay = [this](const std::string& name, double) { sounds.push_back(name); };
    }
    void TearDown() override
    {
        // The callback captures this fixture but is not part of it, so it must go before the
        // fixture does; otherwise a later sound would write to a destroyed list.
        Sounds::onPlay = nullptr;
        screen = nullptr;
        PlayFixture::TearDown();
    }

    void show(const rt::Dynamic& answer, const std::string& initials = "ABC", int32_t score = 1234)
    {
        screen = rt::make<HiScoreState>(answer, initials, score);
        pxl::PxG::switchState(screen);
        step();
        ASSERT_EQ(pxl::PxG::get_state(), screen);
    }

    static rt::Dynamic answerWith(const rt::Dynamic& rows)
    {
        return {{"status", 200}, {"data", {{"scores", {{"scores", rows}}}}}};
    }

    // Both clicks land 18 pixels right of and 6 below their button's corner; the corners are at
    // (6, 102) and (118, 102).
    void clickReplay() { clickAt(24, 108); }
    void clickQuit() { clickAt(136, 108); }
};

} // namespace

TEST_F(HiScores, RowsAreShownInOrderAndThePlayersOwnAreMarked)
{
    const rt::Dynamic rows = rt::Dynamic::parse(R"([
        {"initials":"ABC","amount":1234},
        {"initials":"ABC","amount":"1234"},
        {"initials":"ABC","amount":999},
        {"initials":"abc","amount":1234},
        {"initials":"ABC ","amount":1234},
        {"initials":"ZZZ","amount":1234567},
        {"initials":"ABC","amount":"1234 points"},
        {"initials":"ABC","amount":"points"},
        {"amount":1234},
        {"initials":"Q"}])");
    show(answerWith(rows));
    struct Line
    {
        std::string text;
        bool own;
    };
    const std::string d16(16, '.');
    // Initials and dots together fill 19 places, so ABC gets 16 dots, Q gets 18 and a missing name
    // 19. Amounts are padded with zeros to six places, and a missing one is shown as zeros. Text
    // that starts with a number, such as "1234 points", is shown as it is but compares as 1234.
    const std::vector<Line> expected{
        {"Hi Scores", false},
        {"", false},
        {"ABC " + d16 + " 001234", true},
        {"ABC " + d16 + " 001234", true}, // number and text alike
        {"ABC " + d16 + " 000999", false},
        {"abc " + d16 + " 001234", false}, // case counts
        {"ABC  " + std::string(15, '.') + " 001234", false},
        {"ZZZ " + d16 + " 1234567", false}, // never cut
        {"ABC " + d16 + " 1234 points", true},
        {"ABC " + d16 + " points", false},
        {" " + std::string(19, '.') + " 001234", false},
        {"Q " + std::string(18, '.') + " 000000", false},
    };
    ASSERT_EQ(screen->messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& line = screen->messages[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(line->get_text(), expected[i].text);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<RainbowText>(line)), expected[i].own);
        EXPECT_DOUBLE_EQ(line->get_y(), 8 + 8.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(line->get_x(), 80 - 0.5 * line->get_width());
    }
    EXPECT_DOUBLE_EQ(screen->frame->get_x(), 4);
    EXPECT_DOUBLE_EQ(screen->buttonReplay->get_x(), 6);
    EXPECT_DOUBLE_EQ(screen->buttonReplay->get_y(), 102);
    EXPECT_DOUBLE_EQ(screen->buttonQuit->get_x(), 118);
    EXPECT_DOUBLE_EQ(screen->buttonQuit->get_y(), 102);
}

TEST_F(HiScores, RowsThatWouldReachTheButtonsAreLeftOut)
{
    rt::Dynamic rows = rt::Dynamic::array();
    // None of these rows matches ABC with 1234, so the list is shown from its top.
    for (int32_t i = 0; i < 15; ++i)
        rows.push_back({{"initials", "R" + std::to_string(i)}, {"amount", 100 - i}});
    struct Case
    {
        std::vector<std::string> note;
        size_t rowsShown;
    };
    // Twelve lines fit in both cases, 2 + 0 + 10 and 2 + 2 + 8: each note line costs one row.
    for (const Case& c : {Case{{}, 10}, Case{{"A note", "Another"}, 8}})
    {
        SCOPED_TRACE(c.rowsShown);
        screen = rt::make<HiScoreState>(answerWith(rows), "ABC", 1234, c.note);
        pxl::PxG::switchState(screen);
        step();
        ASSERT_EQ(screen->messages.size(), 2 + c.note.size() + c.rowsShown);
        for (size_t i = 0; i < c.note.size(); ++i)
            EXPECT_EQ(screen->messages[2 + i]->get_text(), c.note[i]);
        const auto& last = screen->messages.back();
        EXPECT_EQ(last->get_text().substr(0, 3), "R" + std::to_string(c.rowsShown - 1) + " ");
        // Its glyphs end above the buttons; one more row would not.
        EXPECT_LE(last->get_y() + screen->font->lineHeight, screen->buttonReplay->get_y());
        EXPECT_GT(last->get_y() + 8 + screen->font->lineHeight, screen->buttonReplay->get_y());
    }
}

TEST_F(HiScores, ThePlayersOwnRowStaysAmongTheRowsThatFit)
{
    struct Case
    {
        const char* what;
        size_t rows;
        std::vector<size_t> own; // the rows that are the player's
        size_t first;            // the first row shown; ten are shown
    };
    // The window of ten rows moves only if the first own row lies beyond it. It then starts five
    // rows above that row, 20 - 5 = 15, but no later than the last full window: 27 - 5 = 22 is cut
    // to 30 - 10 = 20. With own rows 3 and 20, row 3 is already in view, so the window stays at 0.
    const std::vector<Case> cases{
        {"among the first", 30, {4}, 0},
        {"the last that fits", 30, {9}, 0},
        {"just beyond", 30, {10}, 5},
        {"far down", 30, {20}, 15},
        {"near the end", 30, {27}, 20},
        {"the very last", 30, {29}, 20},
        {"among the first and again further down", 30, {3, 20}, 0},
        {"all rows fit", 10, {9}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        rt::Dynamic rows = rt::Dynamic::array();
        for (size_t i = 0; i < c.rows; ++i)
        {
            const bool own = std::find(c.own.begin(), c.own.end(), i) != c.own.end();
            rows.push_back({{"initials", own ? "ABC" : "R" + std::to_string(i)}, {"amount", own ? 1234 : 1}});
        }
        show(answerWith(rows));
        ASSERT_EQ(screen->messages.size(), 2u + 10u);
        for (size_t k = 0; k < 10; ++k)
        {
            const size_t row = c.first + k;
            const bool own = std::find(c.own.begin(), c.own.end(), row) != c.own.end();
            SCOPED_TRACE(row);
            EXPECT_EQ(screen->messages[2 + k]->get_text(), HiScoreState::rowText(rows[row]));
            EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<RainbowText>(screen->messages[2 + k])),
                      own);
            EXPECT_DOUBLE_EQ(screen->messages[2 + k]->get_y(), 24 + 8.0 * static_cast<double>(k));
        }
    }
}

TEST_F(HiScores, AnswersWithoutRowsShowTheHeadingAndButtonsOnly)
{
    // Each answer breaks off, has the wrong type or is empty at some level on the way to
    // data.scores.scores, and none of this may keep the heading and buttons from appearing.
    for (const char* answer :
         {"null", "{}", R"({"data":null})", R"({"data":{"scores":{}}})",
          R"({"data":{"scores":{"scores":"none"}}})", R"({"data":{"scores":{"scores":[]}}})",
          R"({"data":{"scores":[]}})", R"({"data":{"scores":"none"}})", R"([1,2])", R"("text")"})
    {
        SCOPED_TRACE(answer);
        show(rt::Dynamic::parse(answer));
        ASSERT_EQ(screen->messages.size(), 2u);
        EXPECT_EQ(screen->messages[0]->get_text(), "Hi Scores");
        EXPECT_EQ(screen->messages[1]->get_text(), "");
        // The buttons fade in from 0.4 s and act from 0.6 s.
        seconds(0.55);
        EXPECT_FALSE(screen->ready);
        EXPECT_GT(screen->buttonQuit->get_alpha(), 0);
        seconds(0.15);
        EXPECT_TRUE(screen->ready);
        EXPECT_DOUBLE_EQ(screen->buttonReplay->get_alpha(), 1);
        EXPECT_DOUBLE_EQ(screen->messages[1]->get_alpha(), 1);
    }
}

TEST_F(HiScores, ButtonsActOnceAfterTheFadeIn)
{
    struct Case
    {
        const char* what;
        bool replay;
    };
    for (const Case& c : {Case{"replay", true}, Case{"quit", false}})
    {
        SCOPED_TRACE(c.what);
        // Both passes record into the same list and it is compared whole below, so what the pass
        // before left must go.
        sounds.clear();
        show(answerWith(rt::Dynamic::parse(R"([{"initials":"ABC","amount":1}])")));
        clickReplay(); // too early: dropped without a sound
        clickQuit();
        EXPECT_TRUE(sounds.empty());
        seconds(1);
        ASSERT_TRUE(screen->ready);
        c.replay ? clickReplay() : clickQuit();
        EXPECT_FALSE(screen->ready);
        // An accepted click clears ready at once, so a further click on either button cannot add a
        // sound or change where the screen leads.
        clickQuit(); // a second click does nothing
        clickReplay();
        EXPECT_EQ(sounds, std::vector<std::string>{"click"});
        seconds(0.8);
        EXPECT_EQ(pxl::PxG::get_state(), screen); // still fading to black
        seconds(0.4);
        if (c.replay)
            EXPECT_TRUE(std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state()));
        else
            EXPECT_TRUE(std::dynamic_pointer_cast<TitleState>(pxl::PxG::get_state()));
    }
}
