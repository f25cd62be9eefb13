#pragma once

namespace pxl
{

// The read-only view of a four-state input, so a screen button can be fed from a key, a mouse
// button or a gamepad button alike.
class IPxInput
{
public:
    virtual ~IPxInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;
};

} // namespace pxl
