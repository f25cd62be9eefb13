#pragma once
#include "runtime/Class.h"

#include <functional>
#include <string>
#include <string_view>

// Static fields of run-time classes read and written by name, for the places where a class value
// stands for its statics (an embedded picture's resource name). Kept apart from the per-instance
// properties: a static is reached through its class, no instance needed.
namespace rt
{

// Defines (or replaces) a static of the class.
void defineStaticProperty(Class cls, const std::string& name, StaticProperty property);
// A String static over a variable that lives as long as the program.
void defineStaticString(Class cls, const std::string& name, std::string* variable);
// The value; null when the class (or a base) has no static of that name.
PropertyValue getStaticProperty(Class cls, std::string_view name);
// False when the class (or a base) has no writable static of that name taking that kind of value.
bool setStaticProperty(Class cls, std::string_view name, const PropertyValue& value);

} // namespace rt
