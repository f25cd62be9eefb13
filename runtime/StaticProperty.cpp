/*
 * Keeps a table of named statics for each class and reads or writes them through their getter and
 * setter functions. Definitions go into the entry of the exact class, while lookups climb the
 * chain of bases, so a subclass's static hides one of the same name in its base.
 */
#include "runtime/StaticProperty.h"

#include <map>
#include <utility>

namespace rt
{

namespace
{

using Statics = std::map<Class, std::map<std::string, StaticProperty, std::less<>>>;

Statics& statics()
{
    // Built on first use, so static initialisers elsewhere can define properties whatever order
    // they run in.
    static Statics table;
    return table;
}

// The static of the class or of its nearest base that has one by that name.
const StaticProperty* find(Class cls, std::string_view name)
{
    for (; cls != nullptr; cls = cls->base)
    {
        auto owner = statics().find(cls);
        if (owner == statics().end())
            continue;
        auto found = owner->second.find(name);
        if (found != owner->second.end())
            return &found->second;
    }
    return nullptr;
}

} // namespace

void defineStaticProperty(Class cls, const std::string& name, StaticProperty property)
{
    statics()[cls][name] = std::move(property);
}

void defineStaticString(Class cls, const std::string& name, std::string* variable)
{
    // Both functions capture the pointer, not the text, so a read sees the variable's current
    // value.
    defineStaticProperty(cls, name,
                         {[variable] { return PropertyValue::string(*variable); },
                          [variable](const PropertyValue& value)
                          {
                              if (!value.isString())
                                  return false;
                              *variable = value.asString();
                              return true;
                          }});
}

PropertyValue getStaticProperty(Class cls, std::string_view name)
{
    const StaticProperty* property = find(cls, name);
    return property ? property->get() : PropertyValue();
}

bool setStaticProperty(Class cls, std::string_view name, const PropertyValue& value)
{
    // The static found may belong to a base; setting it through a subclass then changes the one
    // value they share.
    const StaticProperty* property = find(cls, name);
    return property && property->set && property->set(value);
}

} // namespace rt
