#pragma once
#include <cstdint>
#include <string>

namespace pxl
{

// The members of a basic object, for code that holds objects by interface. PxBasic does not
// implement it; a class that derives PxBasic and implements it overrides each operation once,
// which answers both, and returns its own fields from the readers.
class IPxBasic
{
public:
    virtual ~IPxBasic() = default;

    virtual bool set_active(bool value) = 0;
    virtual bool set_visible(bool value) = 0;
    virtual bool set_alive(bool value) = 0;
    virtual bool set_exists(bool value) = 0;

    // The fields, which an interface cannot hold itself.
    virtual int32_t get_ID() const = 0;
    virtual void set_ID(int32_t value) = 0;
    virtual bool get_active() const = 0;
    virtual bool get_visible() const = 0;
    virtual bool get_alive() const = 0;
    virtual bool get_exists() const = 0;

    virtual void draw() = 0;
    virtual void update(double elapsed) = 0;
    virtual void destroy() = 0;
    virtual void kill() = 0;
    virtual void revive() = 0;
    virtual std::string toString() const = 0;
};

} // namespace pxl
