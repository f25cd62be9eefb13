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
// A just-state is therefore seen during exactly one step, whenever the event came in.
template <typename T> class PxInput : public IPxInput
{
public:
    static constexpr int32_t JUST_RELEASED = PxInputState::JUST_RELEASED;
    static constexpr int32_t RELEASED = PxInputState::RELEASED;
    static constexpr int32_t PRESSED = PxInputState::PRESSED;
    static constexpr int32_t JUST_PRESSED = PxInputState::JUST_PRESSED;

    // Who this input is (a key code, a mouse button number, ...); never interpreted here.
    T ID;
    // Writable from outside: replay playback sets it directly.
    int32_t current = RELEASED;
    // What current was before the latest press, release or update.
    int32_t last = RELEASED;

    explicit PxInput(T ID) : ID(ID) {}

    // A press on an input that is already down leaves it PRESSED, even one not yet aged. A press
    // that follows a tap no update has seen yet takes the tap back: the input is simply down.
    void press()
    {
        const bool tap = tapPending();
        releasePending_ = false;
        if (tap && last != JUST_PRESSED)
            return;
        last = current;
        current = pressed() ? PRESSED : JUST_PRESSED;
    }

    // A release on an input that is already up leaves it RELEASED, even one not yet aged.
    // A release that comes before any update has seen the press (a quick tap: both events between
    // two steps) waits: the next step still reads justPressed and the one after it justReleased,
    // so the tap is seen as one press and one release.
    void release()
    {
        if (tapPending())
            return;
        if (current == JUST_PRESSED && last != JUST_PRESSED)
        {
            releasePending_ = true;
            return;
        }
        releaseAtOnce();
    }

    // A release that never waits, for an owner letting go of its inputs (focus lost): a press no
    // step has seen yet is dropped.
    void releaseAtOnce()
    {
        releasePending_ = false;
        last = current;
        current = pressed() ? JUST_RELEASED : RELEASED;
    }

    // The first update after an event only records the just-state in last; the second one ages it
    // (or, after a tap, carries out the release that waited).
    virtual void update()
    {
        if (last == JUST_RELEASED && current == JUST_RELEASED)
            current = last = RELEASED;
        else if (last == JUST_PRESSED && current == JUST_PRESSED)
        {
            current = last = tapPending() ? JUST_RELEASED : PRESSED;
            releasePending_ = false;
        }
        else
            last = current;
    }

    void reset()
    {
        current = last = RELEASED;
        releasePending_ = false;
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
    bool pressed() const { return current == PRESSED || current == JUST_PRESSED; }

    // Replay playback writes current directly; a waiting release only counts while the press it
    // follows still stands.
    bool tapPending() const { return releasePending_ && current == JUST_PRESSED; }

    // A tap's release that waits for the step after the one that sees its press.
    bool releasePending_ = false;
};

} // namespace pxl
