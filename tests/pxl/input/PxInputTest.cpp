#include "pxl/input/PxInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// Each event on an input whose state an update has already seen (last equals current). Only a
// press that takes the input down or a release that takes it up changes anything.
TEST(PxInput, PressAndReleaseTransitions)
{
    struct Case
    {
        int32_t before, afterPress, afterRelease;
    };
    const Case cases[] = {{JR, JP, JR}, {R, JP, R}, {P, P, JR}, {JP, JP, JR}, {7, JP, 7}};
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

// Runs the events of each gap, then one update; the state each step reads, as "JP JR P R ...".
// Events: p press, r release, x reset, f letting go at once (focus lost), and replay playback
// writing a state: 0 R, 1 P, 2 JP, - JR. Steps go on without events until `steps` have run.
std::string run(PxInput<int32_t>& input, const std::vector<std::string>& gaps, size_t steps)
{
    std::string reads;
    for (size_t step = 0; step < std::max(steps, gaps.size()); ++step)
    {
        if (step < gaps.size())
            for (char e : gaps[step])
                e == 'p'   ? input.press()
                : e == 'r' ? input.release()
                : e == 'f' ? input.releaseAtOnce()
                : e == 'x' ? input.reset()
                           : input.playback(e == '0'   ? R
                                            : e == '1' ? P
                                            : e == '2' ? JP
                                                       : JR);
        input.update();
        reads += reads.empty() ? "" : " ";
        reads += input.current == JP ? "JP" : input.current == JR ? "JR" : input.current == P ? "P" : "R";
    }
    return reads;
}

std::vector<std::string> repeated(const std::string& gap, size_t times)
{
    return std::vector<std::string>(times, gap);
}

// Each step reads the states in order: a gap is the events between two updates.
TEST(PxInput, EveryPressAndReleaseIsSeenForOneStep)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> gaps;
        const char* reads;
    };
    const Case cases[] = {
        {"fresh", {}, "R R"},
        {"press then hold", {"p"}, "JP P P"},
        {"release after a hold", {"p", "", "", "r"}, "JP P P JR R R"},
        {"press and release straddling a step", {"p", "r"}, "JP JR R"},
        // A tap between two steps is one step of justPressed, then one of justReleased.
        {"tap", {"pr"}, "JP JR R"},
        {"tap, then held", {"pr", "", "p"}, "JP JR JP P"},
        {"two taps in one gap", {"prpr"}, "JP JR JP JR R"},
        {"three taps in one gap", {"prprpr"}, "JP JR JP JR JP JR R"},
        {"press, release, press", {"prp"}, "JP JR JP P P"},
        {"release and press on a held input", {"p", "", "rp"}, "JP P JR JP P"},
        // A press on an input already down (a key's auto-repeat) changes nothing, nor does a
        // release on one already up.
        {"two presses and a release", {"ppr"}, "JP JR R"},
        {"two presses in one gap", {"pp"}, "JP P"},
        {"second press in the step after the first", {"p", "p"}, "JP P P"},
        {"second release in the step after the first", {"p", "r", "r"}, "JP JR R R"},
        {"release when released", {"r"}, "R R"},
        // A gap's events wait behind what earlier gaps still owe, a step each.
        {"tap, pressed in the next gap", {"pr", "p", "", "", "r"}, "JP JR JP P JR R"},
        {"tap, released again in the next gap", {"pr", "r"}, "JP JR R"},
        {"taps in neighbouring gaps", {"pr", "pr"}, "JP JR JP JR R"},
        {"three taps in neighbouring gaps", {"pr", "pr", "pr"}, "JP JR JP JR JP JR R"},
        {"tap, then a press and a release in the gaps after", {"pr", "p", "r"}, "JP JR JP JR R"},
        {"tap, then press, release, press", {"pr", "prp"}, "JP JR JP JR JP P"},
        {"tap, then two taps", {"pr", "prpr"}, "JP JR JP JR JP JR R"},
        {"release and press on a held input behind a tap", {"pr", "p", "rp"}, "JP JR JP JR JP P"},
        {"two presses behind a tap", {"pr", "pp"}, "JP JR JP P"},
        // Past three taps owed, the oldest whole tap goes: the steps still alternate and stop a few
        // steps after the last event.
        {"a tap in each of 8 gaps", repeated("pr", 8), "JP JR JP JR JP JR JP JR JP JR JP JR R R"},
        {"a tap in each of 20 gaps", repeated("pr", 20),
         "JP JR JP JR JP JR JP JR JP JR JP JR JP JR JP JR JP JR JP JR JP JR JP JR R R R R"},
        {"five taps in one gap", {"prprprprpr"}, "JP JR JP JR JP JR R R"},
        // Letting go keeps the rule: a release no step has shown is still shown, a press no step
        // has shown goes with its let-go, and what is owed after that is dropped.
        {"focus lost on a held input", {"p", "", "f"}, "JP P JR R"},
        {"focus lost in the step that sees a press", {"p", "f"}, "JP JR R"},
        {"press, then release and focus lost", {"p", "rf"}, "JP JR R"},
        {"press, then release, press and focus lost", {"p", "rpf"}, "JP JR R"},
        {"press and focus lost in one gap", {"pf"}, "R R"},
        {"a tap and focus lost in one gap", {"prf"}, "R R"},
        {"focus lost behind a shown release", {"p", "r", "f"}, "JP JR R"},
        {"tap, then a press that focus loss lets go", {"pr", "pf"}, "JP JR R"},
        {"focus lost, then pressed again", {"p", "", "fp"}, "JP P JR JP P"},
        {"focus lost twice", {"p", "ff"}, "JP JR R"},
        // Reset and playback drop what is owed, also when playback writes the state shown.
        {"playback of the shown press over an owed release", {"pr", "2"}, "JP P P"},
        {"playback of a press over an owed release", {"pr", "1"}, "JP P P"},
        {"playback of a release over an owed press", {"p", "rp", "-"}, "JP JR R R"},
        {"playback, then live events", {"pr", "0pr"}, "JP JP JR R"},
        {"tap, then a press and a reset", {"pr", "px"}, "JP R R"},
        {"reset a tap", {"prx"}, "R R"},
        {"reset a tap in the step that sees it", {"pr", "x"}, "JP R R"},
        {"reset a just pressed input", {"px"}, "R R"},
        {"reset a pressed input", {"p", "", "x"}, "JP P R R"},
        {"reset between events", {"p", "xp"}, "JP JP P"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PxInput<int32_t> input(65);
        const std::string expected = c.reads;
        const size_t steps = static_cast<size_t>(std::count(expected.begin(), expected.end(), ' ')) + 1;
        EXPECT_EQ(run(input, c.gaps, steps), expected);
    }
}

// Random gaps of presses and releases, in half the rounds with focus losses, resets and playback
// writes among them. Whatever the sequence, the steps show a path the four states allow (up, then
// justPressed, then down or justReleased, ...), so the just-states alternate; the first goes away
// from the level the input was at; the input settles at the level the events left within a few
// steps of the last. Only a reset or a playback write starts a path anew, at the written level;
// focus loss keeps it, and a step after a gap that ended in focus loss reads justReleased when the
// step before it read down, else released. Without those, while no more than three taps' worth
// wait, every press that took the input down and every release that took it up is seen; past
// that, only whole taps go.
TEST(PxInput, RandomSequencesAlternateAndSettle)
{
    std::mt19937 random(20261229);
    const int32_t written[] = {R, P, JP, JR};
    for (int round = 0; round < 6000; ++round)
    {
        PxInput<int32_t> input(1);
        const bool startDown = round % 2 == 1;
        const bool withLetGo = round % 4 >= 2;
        if (startDown)
        {
            input.press();
            input.update();
            input.update();
        }
        const int gaps = int(random() % 30);
        const int eventsPerGapAtMost = 1 + int(random() % 6);
        bool level = startDown, letGoSeen = false;
        int edges = 0, waiting = 0, mostWaiting = 0, seen = 0;
        int32_t before = input.current;
        std::string trace;
        const int settle = 8;
        for (int step = 0; step < gaps + settle; ++step)
        {
            bool anew = false, endsInFocusLoss = false;
            if (step < gaps)
                for (int n = int(random() % (eventsPerGapAtMost + 1)); n > 0; --n)
                {
                    const unsigned kind = withLetGo ? random() % 10 : random() % 2;
                    endsInFocusLoss = kind == 2 || kind == 3;
                    if (kind <= 1)
                    {
                        const bool down = kind == 0;
                        down ? input.press() : input.release();
                        trace += down ? 'p' : 'r';
                        if (down != level)
                        {
                            level = down;
                            ++edges;
                            ++waiting;
                        }
                        continue;
                    }
                    letGoSeen = true;
                    if (endsInFocusLoss)
                    {
                        input.releaseAtOnce();
                        trace += 'f';
                        level = false;
                    }
                    else if (kind == 4)
                    {
                        input.reset();
                        trace += 'x';
                        level = false;
                        anew = true;
                    }
                    else
                    {
                        const int32_t state = written[random() % 4];
                        input.playback(state);
                        trace += "w" + std::to_string(state);
                        level = state == P || state == JP;
                        anew = true;
                    }
                }
            trace += '|';
            mostWaiting = std::max(mostWaiting, waiting);
            waiting = std::max(0, waiting - 1);
            input.update();
            const int32_t now = input.current;
            SCOPED_TRACE(trace);
            const bool wasDown = before == P || before == JP;
            if (now == JP || now == JR)
                ++seen;
            if (!anew)
            {
                if (now == JP || now == JR)
                {
                    ASSERT_EQ(now == JP, !wasDown) << "a just-state that does not leave the level before it";
                }
                else
                {
                    ASSERT_EQ(now == P, wasDown) << "a level that no just-state led to";
                }
                if (endsInFocusLoss)
                {
                    ASSERT_EQ(now, wasDown ? JR : R) << "focus loss not shown as one release";
                }
            }
            if (step >= gaps + settle - 1)
            {
                ASSERT_EQ(now, level ? P : R) << "not settled at the events' level";
            }
            before = now;
        }
        if (letGoSeen)
            continue;
        if (mostWaiting <= 6)
        {
            ASSERT_EQ(seen, edges) << trace;
        }
        ASSERT_LE(seen, edges) << trace;
        ASSERT_EQ((edges - seen) % 2, 0) << trace;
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
