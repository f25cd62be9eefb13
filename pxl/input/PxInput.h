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

    // A press on an input that is already down leaves it PRESSED, even one not yet aged.
    void press()
    {
        last = current;
        current = pressed() ? PRESSED : JUST_PRESSED;
    }

    // A release on an input that is already up leaves it RELEASED, even one not yet aged.
    void release()
    {
        last = current;
        current = pressed() ? JUST_RELEASED : RELEASED;
    }

    // The first update after an event only records the just-state in last; the second one ages it.
    virtual void update()
    {
        if (last == JUST_RELEASED && current == JUST_RELEASED)
            current = last = RELEASED;
        else if (last == JUST_PRESSED && current == JUST_PRESSED)
            current = last = PRESSED;
        else
            last = current;
    }

    void reset() { current = last = RELEASED; }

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
};

} // namespace pxl
