#pragma once
#include "pxl/input/IPxInput.h"

#include <cstdint>

namespace pxl
{

// The states of an on/off input. The values are a contract: states travel as plain integers, and
// any other value is legal to pass and fits no input.
struct PxInputState
{
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;
};

// One on/off input (a key, a mouse button, a gamepad button). Events call press and release at
// any moment between two update steps; the owner calls update once at the start of each step.
//
// One rule for every sequence of events: each press that takes the input down and each release
// that takes it up is seen as its just-state during exactly one step, in the order they came,
// whether they fall between the same two steps or not. A press on an input already down and a
// release on one already up change nothing (a key's auto-repeat, say). Just-states that cannot be
// seen in the step after their event wait, one a step, in a short list; when it is full the
// oldest whole tap (a press with its release) goes, so what the steps show still alternates and
// ends at the level the events left, a few steps after the last event.
template <typename T> class PxInput : public IPxInput
{
public:
    static constexpr int32_t JUST_RELEASED = PxInputState::JUST_RELEASED;
    static constexpr int32_t RELEASED = PxInputState::RELEASED;
    static constexpr int32_t PRESSED = PxInputState::PRESSED;
    static constexpr int32_t JUST_PRESSED = PxInputState::JUST_PRESSED;

    // Who this input is (a key code, a mouse button number, ...); never interpreted here.
    T ID;
    // The state the current step reads. Replay playback writes it through playback(); code that
    // writes it directly has what the input still owed from live events forgotten at the next
    // event or update, unless it wrote the value the input last showed.
    int32_t current = RELEASED;
    // What current was before the latest change by a press, release or update. A just-state that
    // differs from last has not been seen by a step yet.
    int32_t last = RELEASED;

    explicit PxInput(T ID) : ID(ID) {}

    void press() { event(JUST_PRESSED); }
    void release() { event(JUST_RELEASED); }

    // The owner letting go of the input (focus lost), under the same rule as the events: a
    // release no step has shown yet is still shown; a press no step has shown goes with its
    // let-go, so no justReleased follows without a justPressed before it; a held input reads
    // justReleased in the next step. Whatever was owed after that is dropped.
    void releaseAtOnce()
    {
        if (current != shown_) [[unlikely]]
            forgetOwed();
        if (unseen())
        {
            if (current == JUST_PRESSED)
                current = last = RELEASED;
            owedCount_ = 0;
        }
        else if (owedCount_ != 0 && owed_[0] == JUST_RELEASED)
            owedCount_ = 1;
        else
        {
            owedCount_ = 0;
            if (isDown(current))
            {
                last = current;
                current = JUST_RELEASED;
            }
            else if (current != JUST_RELEASED)
                current = RELEASED;
        }
        shown_ = current;
    }

    // A state written by replay playback: it replaces what live events left, and whatever they
    // still owed is forgotten, also when the value is the one the input shows already.
    void playback(int32_t state)
    {
        current = state;
        forgetOwed();
    }

    // A just-state no step has seen yet is seen by this one; else the next owed state is; else a
    // seen just-state ages into its level.
    virtual void update()
    {
        if (current != shown_) [[unlikely]]
            forgetOwed();
        if (owedCount_ != 0 && !unseen()) [[unlikely]]
        {
            current = last = owed_[0];
            dropOwed(0, 1);
        }
        else if (last == JUST_RELEASED && current == JUST_RELEASED)
            current = last = RELEASED;
        else if (last == JUST_PRESSED && current == JUST_PRESSED)
            current = last = PRESSED;
        else
            last = current;
        shown_ = current;
    }

    void reset()
    {
        current = last = RELEASED;
        forgetOwed();
    }

    bool hasState(int32_t state) const
    {
        switch (state)
        {
        case JUST_RELEASED:
            return get_justReleased();
        case RELEASED:
            return get_released();
        case PRESSED:
            return get_pressed();
        case JUST_PRESSED:
            return get_justPressed();
        default:
            return false;
        }
    }

    bool get_justReleased() const final { return current == JUST_RELEASED; }
    bool get_released() const final { return current == RELEASED || current == JUST_RELEASED; }
    bool get_pressed() const final { return isDown(current); }
    bool get_justPressed() const final { return current == JUST_PRESSED; }

private:
    // Three taps' worth: more than a hand gives between two steps of a running game, and few
    // enough that the input settles within a handful of steps after mashing on a slow machine.
    static constexpr int MAX_OWED = 6;

    static bool isDown(int32_t state) { return state == PRESSED || state == JUST_PRESSED; }

    // A just-state in current that no step has seen yet.
    bool unseen() const { return (current == JUST_PRESSED || current == JUST_RELEASED) && last != current; }

    // Where the events have left the input: the last owed state, or current.
    bool eventsDown() const { return isDown(owedCount_ != 0 ? owed_[owedCount_ - 1] : current); }

    void event(int32_t edge)
    {
        if (current != shown_) [[unlikely]]
            forgetOwed();
        if (eventsDown() == (edge == JUST_PRESSED))
            return;
        if (owedCount_ == 0 && !unseen()) [[likely]]
        {
            last = current;
            current = edge;
            shown_ = edge;
            return;
        }
        if (owedCount_ == MAX_OWED)
            dropOldestTap();
        owed_[owedCount_++] = int8_t(edge);
    }

    // The owed states alternate, so the oldest press is the first or the second of them, and the
    // release after it follows at once. Dropping both keeps the list alternating with current.
    void dropOldestTap() { dropOwed(owed_[0] == JUST_PRESSED ? 0 : 1, 2); }

    void dropOwed(int from, int count)
    {
        for (int i = from; i + count < owedCount_; ++i)
            owed_[i] = owed_[i + count];
        owedCount_ = int8_t(owedCount_ - count);
    }

    // Drops what live events left behind: current was written from outside, or the input was reset.
    void forgetOwed()
    {
        owedCount_ = 0;
        shown_ = current;
    }

    // What current was when this input last set it: anything else was written from outside.
    int32_t shown_ = RELEASED;
    int8_t owedCount_ = 0;
    // Just-states owed to the coming steps after the one current holds, one a step, oldest first.
    int8_t owed_[MAX_OWED] = {};
};

} // namespace pxl
