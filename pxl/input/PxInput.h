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
// Every press and every release the events carry is seen as a just-state during exactly one step,
// in the order they came, with two rules for events between the same two steps: a press and
// release there (a quick tap) reads justPressed for one step and justReleased for the next, and
// further taps in that gap fold into it; a press, release and press there reads justPressed only.
// What an earlier gap still owes (the release of a tap, say) is seen first, one step each, and
// the gap's own events wait behind it.
template <typename T> class PxInput : public IPxInput
{
public:
    static constexpr int32_t JUST_RELEASED = PxInputState::JUST_RELEASED;
    static constexpr int32_t RELEASED = PxInputState::RELEASED;
    static constexpr int32_t PRESSED = PxInputState::PRESSED;
    static constexpr int32_t JUST_PRESSED = PxInputState::JUST_PRESSED;

    // Who this input is (a key code, a mouse button number, ...); never interpreted here.
    T ID;
    // Writable from outside: replay playback sets it directly, and what the input still owed from
    // live events is then forgotten.
    int32_t current = RELEASED;
    // What current was before the latest press, release or update.
    int32_t last = RELEASED;

    explicit PxInput(T ID) : ID(ID) {}

    // A press on an input that is already down leaves it PRESSED, even one not yet aged. A press
    // that follows a tap in the same gap takes the tap back: the input is simply down.
    void press()
    {
        beginEvent();
        const bool tap = tapPending();
        releasePending_ = false;
        if (tap)
            return;
        last = current;
        current = pressed() ? PRESSED : JUST_PRESSED;
        shown_ = int8_t(current);
    }

    // A release on an input that is already up leaves it RELEASED, even one not yet aged.
    // A release in the gap of its press (a quick tap) waits: the next step still reads
    // justPressed and the one after it justReleased, so the tap is seen as one press and one
    // release.
    void release()
    {
        beginEvent();
        if (tapPending())
            return;
        if (current == JUST_PRESSED && last != JUST_PRESSED)
        {
            releasePending_ = true;
            return;
        }
        letGo();
    }

    // A release that never waits, for an owner letting go of its inputs (focus lost): a press no
    // step has seen yet, and whatever earlier gaps still owe, are dropped.
    void releaseAtOnce()
    {
        forgetOwed();
        letGo();
    }

    // The first update after an event only records the just-state in last; the second one ages it.
    // What an earlier gap owes comes before either.
    virtual void update()
    {
        if (current != shown_) [[unlikely]]
            forgetOwed();
        if (owedCount_ != 0) [[unlikely]]
        {
            showOwed();
            return;
        }
        if (last == JUST_RELEASED && current == JUST_RELEASED)
            current = last = RELEASED;
        else if (last == JUST_PRESSED && current == JUST_PRESSED)
            current = last = PRESSED;
        else
        {
            last = current;
            // This step sees the tap's press; the next one owes its release.
            if (tapPending())
                owe(JUST_RELEASED);
            releasePending_ = false;
        }
        shown_ = int8_t(current);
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
    bool get_pressed() const final { return pressed(); }
    bool get_justPressed() const final { return current == JUST_PRESSED; }

private:
    // More than a player's hand can owe: each gap adds at most three states and each step takes
    // one.
    static constexpr int MAX_OWED = 6;

    static bool isDown(int32_t state) { return state == PRESSED || state == JUST_PRESSED; }
    bool pressed() const { return isDown(current); }

    bool tapPending() const { return releasePending_ && current == JUST_PRESSED; }

    void letGo()
    {
        releasePending_ = false;
        last = current;
        current = pressed() ? JUST_RELEASED : RELEASED;
        shown_ = int8_t(current);
    }

    // While earlier gaps owe states, current holds what this step reads, not where this gap's
    // events start: the first event of the gap moves current to the level the owed states end at,
    // as an aged state, and the gap's events run from there.
    void beginEvent()
    {
        if (current != shown_) [[unlikely]]
            forgetOwed();
        if (owedCount_ == 0 || gapOpen_) [[likely]]
            return;
        gapOpen_ = true;
        gapStart_ = isDown(owed_[owedCount_ - 1]) ? PRESSED : RELEASED;
        current = last = gapStart_;
        shown_ = gapStart_;
    }

    // At the end of a gap that began behind owed states: every press and release its events came
    // to joins the owed states, in order, and the step reads the first of them.
    void showOwed()
    {
        if (gapOpen_)
        {
            gapOpen_ = false;
            const bool startDown = isDown(gapStart_);
            if (current == JUST_PRESSED)
            {
                if (startDown)
                    owe(JUST_RELEASED);
                owe(JUST_PRESSED);
                if (tapPending())
                    owe(JUST_RELEASED);
            }
            else if (current == JUST_RELEASED)
            {
                if (!startDown)
                    owe(JUST_PRESSED);
                owe(JUST_RELEASED);
            }
            else if (pressed() != startDown)
                owe(pressed() ? JUST_PRESSED : JUST_RELEASED);
            releasePending_ = false;
        }
        current = last = owed_[0];
        dropOldestOwed();
        shown_ = int8_t(current);
    }

    // Past the bound the oldest goes: where the list ends, the level the events left, stays.
    void owe(int32_t state)
    {
        if (owedCount_ == MAX_OWED)
            dropOldestOwed();
        owed_[owedCount_++] = int8_t(state);
    }

    void dropOldestOwed()
    {
        for (int i = 1; i < owedCount_; ++i)
            owed_[i - 1] = owed_[i];
        --owedCount_;
    }

    // Drops what live events left behind (owed states, a waiting release): replay playback wrote
    // current, or the owner let go of the input.
    void forgetOwed()
    {
        owedCount_ = 0;
        gapOpen_ = false;
        releasePending_ = false;
        shown_ = int8_t(current);
    }

    // A tap's release that waits for the step after the one that sees its press.
    bool releasePending_ = false;
    // Events came in this gap while earlier gaps owed states; gapStart_ is where they began.
    bool gapOpen_ = false;
    int8_t gapStart_ = RELEASED;
    // What current was when this input last set it: anything else was written from outside.
    int8_t shown_ = RELEASED;
    int8_t owedCount_ = 0;
    // States owed to the coming steps, one a step, oldest first.
    int8_t owed_[MAX_OWED] = {};
};

} // namespace pxl
