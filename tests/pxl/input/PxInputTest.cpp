#include "pxl/input/PxInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pxl::PxInput;
using pxl::PxInputState;

namespace
{

constexpr int32_t JR = PxInputState::JUST_RELEASED;
constexpr int32_t R = PxInputState::RELEASED;
constexpr int32_t P = PxInputState::PRESSED;
constexpr int32_t JP = PxInputState::JUST_PRESSED;

// The four queries, in the order justReleased, released, pressed, justPressed.
std::string queries(const PxInput<int32_t>& input)
{
    std::string s;
    s += input.get_justReleased() ? '1' : '0';
    s += input.get_released() ? '1' : '0';
    s += input.get_pressed() ? '1' : '0';
    s += input.get_justPressed() ? '1' : '0';
    return s;
}

} // namespace

TEST(PxInput, QueriesAndHasStateFollowCurrent)
{
    struct Case
    {
        int32_t current;
        const char* queries;
    };
    // A value outside the four answers false to everything.
    const Case cases[] = {{JR, "1100"}, {R, "0100"}, {P, "0010"}, {JP, "0011"}, {5, "0000"}, {-2, "0000"}};
    for (const Case& c : cases)
    {
        PxInput<int32_t> input(0);
        input.current = c.current;
        SCOPED_TRACE(c.current);
        EXPECT_EQ(queries(input), c.queries);
        EXPECT_EQ(input.hasState(JR), input.get_justReleased());
        EXPECT_EQ(input.hasState(R), input.get_released());
        EXPECT_EQ(input.hasState(P), input.get_pressed());
        EXPECT_EQ(input.hasState(JP), input.get_justPressed());
        EXPECT_FALSE(input.hasState(5));
        EXPECT_FALSE(input.hasState(-2));
    }
}

// Each event on an input whose state an update has already seen (last equals current).
TEST(PxInput, PressAndReleaseTransitions)
{
    struct Case
    {
        int32_t before, afterPress, afterRelease;
    };
    const Case cases[] = {{JR, JP, R}, {R, JP, R}, {P, P, JR}, {JP, P, JR}, {7, JP, R}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        PxInput<int32_t> a(1), b(1);
        a.current = b.current = c.before;
        a.last = b.last = c.before;
        a.press();
        b.release();
        EXPECT_EQ(a.current, c.afterPress);
        EXPECT_EQ(b.current, c.afterRelease);
        EXPECT_EQ(a.last, c.before);
        EXPECT_EQ(b.last, c.before);
    }
}

// Each step is the events that come in before an update, then the state that step reads.
// Events: p press, r release, x reset, f letting go at once (focus lost).
TEST(PxInput, JustStatesLastExactlyOneStep)
{
    struct Step
    {
        const char* events;
        int32_t reads;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"fresh", {{"", R}, {"", R}}},
        {"press then hold", {{"p", JP}, {"", P}, {"", P}}},
        {"release after a hold", {{"p", JP}, {"", P}, {"", P}, {"r", JR}, {"", R}, {"", R}}},
        // A tap (press and release in one gap) is one step of justPressed, then one of justReleased.
        {"tap", {{"pr", JP}, {"", JR}, {"", R}}},
        {"tap, then held", {{"pr", JP}, {"", JR}, {"p", JP}, {"", P}}},
        {"two taps in one gap", {{"prpr", JP}, {"", JR}, {"", R}}},
        // A gap's events wait behind what an earlier gap still owes (a tap's release), a step each.
        {"tap, pressed in the next gap", {{"pr", JP}, {"p", JR}, {"", JP}, {"", P}, {"r", JR}, {"", R}}},
        {"tap, held from the next gap", {{"pr", JP}, {"p", JR}, {"", JP}, {"", P}, {"", P}}},
        {"tap, released again in the next gap", {{"pr", JP}, {"r", JR}, {"", R}}},
        {"taps in neighbouring gaps", {{"pr", JP}, {"pr", JR}, {"", JP}, {"", JR}, {"", R}}},
        {"three taps in neighbouring gaps",
         {{"pr", JP}, {"pr", JR}, {"pr", JP}, {"", JR}, {"", JP}, {"", JR}, {"", R}}},
        {"tap, then a press and a release in the gaps after",
         {{"pr", JP}, {"p", JR}, {"r", JP}, {"", JR}, {"", R}}},
        {"tap, then press, release, press in the next gap", {{"pr", JP}, {"prp", JR}, {"", JP}, {"", P}}},
        {"tap, then two taps in the next gap", {{"pr", JP}, {"prpr", JR}, {"", JP}, {"", JR}, {"", R}}},
        {"tap, then a press that focus loss lets go", {{"pr", JP}, {"pf", JR}, {"", R}}},
        {"tap, then a press and a reset", {{"pr", JP}, {"px", R}, {"", R}}},
        {"release and press on a held input behind a tap",
         {{"pr", JP}, {"p", JR}, {"rp", JP}, {"", JR}, {"", JP}, {"", P}}},
        {"two presses behind a tap", {{"pr", JP}, {"pp", JR}, {"", JP}, {"", P}}},
        {"reset a tap", {{"prx", R}, {"", R}}},
        {"reset a tap in the step that sees it", {{"pr", JP}, {"x", R}, {"", R}}},
        {"press and release straddling a step", {{"p", JP}, {"r", JR}, {"", R}}},
        {"release and press on a held input", {{"p", JP}, {"", P}, {"rp", JP}, {"", P}}},
        {"press, release, press from released", {{"prp", JP}, {"", P}}},
        {"two presses in one gap", {{"pp", P}, {"", P}}},
        {"second press in the step after the first", {{"p", JP}, {"p", P}, {"", P}}},
        {"second release in the step after the first", {{"p", JP}, {"r", JR}, {"r", R}, {"", R}}},
        {"release when released", {{"r", R}, {"", R}}},
        {"reset a just pressed input", {{"px", R}, {"", R}}},
        {"reset a pressed input", {{"p", JP}, {"", P}, {"x", R}, {"", R}}},
        {"reset between events", {{"p", JP}, {"xp", JP}, {"", P}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PxInput<int32_t> input(65);
        int step = 0;
        for (const Step& s : c.steps)
        {
            for (const char* e = s.events; *e; ++e)
                *e == 'p'   ? input.press()
                : *e == 'r' ? input.release()
                : *e == 'f' ? input.releaseAtOnce()
                            : input.reset();
            input.update();
            EXPECT_EQ(input.current, s.reads) << "step " << step++;
        }
    }
}

// Replay playback writes current directly: what live events still owed does not act on it.
TEST(PxInput, AWrittenStateWinsOverWhatLiveEventsOwed)
{
    PxInput<int32_t> input(3);
    input.press();
    input.release();
    input.update();
    ASSERT_EQ(input.current, JP);
    input.current = P; // the release the tap owes is dropped
    input.update();
    EXPECT_EQ(input.current, P);
    input.update();
    EXPECT_EQ(input.current, P);

    input.reset();
    input.press();
    input.release();
    input.update();
    input.press(); // waits behind the owed release
    input.current = R;
    input.update();
    EXPECT_EQ(input.current, R);
    input.update();
    EXPECT_EQ(input.current, R);
}

TEST(PxInput, FreshInputAndReset)
{
    PxInput<int32_t> input(-1);
    EXPECT_EQ(input.ID, -1);
    EXPECT_EQ(queries(input), "0100");
    input.press();
    input.reset();
    EXPECT_EQ(input.current, R);
    EXPECT_EQ(input.last, R);
}
