#pragma once
#include "runtime/script/Interp.h"

#include <functional>
#include <string>
#include <vector>

namespace pxl
{

// The console's interpreter: members of engine objects and classes are read and written through
// their run-time classes, running their getters and setters (properties, callable methods and
// static members that the classes name in defineProperties / defineStatics). Records, Arrays and
// Strings keep the script kit's own members. A member of null raises EInvalidAccess naming it.
// An object a member hands out without owning it (a point a sprite holds or took from the pool)
// is lent: a value that keeps it reaches it only while its owner lives and still hands it out.
// A String handed to the engine or taken from it (a member written or read, a method's argument or
// result) is charged to the command by its length, as the script kit charges its own work.
class Interp : public rt::script::Interp
{
public:
    rt::script::Value get(const rt::script::Value& target, const std::string& field) override;
    rt::script::Value set(const rt::script::Value& target, const std::string& field,
                          const rt::script::Value& value) override;

    // Every name an expression can use without a target: the names of `locals`, then those of
    // `variables`.
    std::vector<std::string> getGlobals() const;
    // What an iterator yields: calls its "hasNext" and "next" by name until hasNext says false
    // (at most maxLoopIterations values).
    std::vector<rt::script::Value> toArray(const rt::script::Value& iterator);

private:
    // What a bound method charges the command calling it, while the interpreter lives.
    std::function<void(size_t)> charger() const;
};

} // namespace pxl
