#include "pxl/system/debug/Interp.h"

#include "runtime/Error.h"

#include <functional>
#include <memory>

namespace pxl
{

using rt::script::EInvalidAccess;
using rt::script::EvalError;
using rt::script::Value;

namespace
{
// The bytes of a String handed to the engine or taken from it: the copy is the command's work.
size_t stringBytes(const rt::PropertyValue& p)
{
    return p.isString() ? p.asString().size() : 0;
}

std::vector<rt::PropertyValue> toArguments(const std::vector<Value>& values, const std::string& method)
{
    std::vector<rt::PropertyValue> arguments(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].toProperty(arguments[i]))
            throw EvalError("Argument " + std::to_string(i + 1) + " of " + method + " cannot be " +
                            values[i].typeName());
    return arguments;
}

// An object that `owner` hands out as a plain pointer (a point it holds or took from a pool) is
// lent: usable while the owner lives (or, itself lent, is still lent) and `stillHands` says it
// still hands that object out. So a value kept in a variable never reaches a point its owner has
// given back or freed.
Value lend(rt::Object* object, const Value& owner, std::function<bool(rt::Object& owner)> stillHands)
{
    if (owner.isLent() || owner.objectPointer().use_count() == 0)
        return Value::lent(object, [owner, stillHands]
                           { return !owner.isLapsed() && stillHands(*owner.asObject()); });
    std::weak_ptr<rt::Object> weak = owner.objectPointer();
    return Value::lent(object,
                       [weak, stillHands]
                       {
                           auto o = weak.lock();
                           return o && stillHands(*o);
                       });
}

// A property value that holds its object without owning it.
bool isBorrowed(const rt::PropertyValue& p)
{
    return p.isObject() && p.objectPointer().use_count() == 0;
}

// A method of the engine bound to what it is called on; the target stays owned (or lent) as the
// value that was read held it. A result the method hands out without owning it is one of the
// values it was given (the target or an argument), which comes back as it was given, so a lent
// one still lapses with its owner; else it is lent by the target. A static method has no target:
// what it hands out that it was not given is the caller's, as a point taken from the pool is.
// charge hears the bytes of every String going in and coming out.
template <typename Call>
Value boundMethod(const std::string& name, std::function<void(size_t)> charge, Call call,
                  const Value& target = Value())
{
    return Value::function(name,
                           [name, charge, call, target](const std::vector<Value>& values)
                           {
                               try
                               {
                                   const std::vector<rt::PropertyValue> arguments = toArguments(values, name);
                                   size_t bytes = 0;
                                   for (const rt::PropertyValue& argument : arguments)
                                       bytes += stringBytes(argument);
                                   charge(bytes);
                                   const rt::PropertyValue result = call(arguments);
                                   charge(stringBytes(result));
                                   if (!isBorrowed(result))
                                       return Value::fromProperty(result);
                                   for (size_t i = 0; i < arguments.size(); ++i)
                                       if (arguments[i].asObject() == result.asObject())
                                           return values[i];
                                   if (target.kind() != Value::Kind::Object)
                                       return Value::fromProperty(result);
                                   if (result.asObject() == target.asObject())
                                       return target;
                                   return lend(result.asObject(), target, [](rt::Object&) { return true; });
                               }
                               catch (const EvalError&)
                               {
                                   throw;
                               }
                               catch (const rt::Error& e)
                               {
                                   throw EvalError(e.what());
                               }
                           });
}

rt::PropertyValue propertyOf(const Value& value, const std::string& field, const std::string& owner)
{
    rt::PropertyValue p;
    if (!value.toProperty(p))
        throw EvalError("Cannot write " + value.typeName() + " to the member " + field + " of " + owner);
    return p;
}
} // namespace

std::function<void(size_t)> Interp::charger() const
{
    return [interp = handle()](size_t bytes)
    {
        if (const std::shared_ptr<rt::script::Interp> running = interp.lock())
            static_cast<Interp&>(*running).countBytes(bytes);
    };
}

Value Interp::get(const Value& target, const std::string& field)
{
    if (target.isNull())
        throw EInvalidAccess(field);
    if (target.kind() == Value::Kind::Object)
    {
        rt::Object& object = *target.asObject();
        const rt::ClassInfo& cls = *object.getClass();
        if (const rt::Property* p = cls.findProperty(field); p && p->get)
        {
            const rt::PropertyValue read = p->get(object);
            countBytes(stringBytes(read));
            if (!isBorrowed(read))
                return Value::fromProperty(read);
            rt::Object* lent = read.asObject();
            return lend(lent, target,
                        [p, lent](rt::Object& owner) { return p->get(owner).asObject() == lent; });
        }
        if (const rt::Method* m = cls.findMethod(field))
        {
            // A lent target is called through the value, which checks the loan at each call.
            return boundMethod(
                field, charger(),
                [target, m](const std::vector<rt::PropertyValue>& args)
                { return (*m)(*target.asObject(), args); },
                target);
        }
        throw EvalError("Cannot read the member " + field + " of " + cls.simpleName);
    }
    if (target.kind() == Value::Kind::Class)
    {
        rt::Class cls = target.asClass();
        if (auto it = cls->staticProperties.find(field); it != cls->staticProperties.end() && it->second.get)
        {
            const rt::StaticProperty* p = &it->second;
            const rt::PropertyValue read = p->get();
            countBytes(stringBytes(read));
            if (!isBorrowed(read))
                return Value::fromProperty(read);
            rt::Object* lent = read.asObject();
            return Value::lent(lent, [p, lent] { return p->get().asObject() == lent; });
        }
        if (auto it = cls->staticMethods.find(field); it != cls->staticMethods.end())
        {
            const rt::StaticMethod* m = &it->second;
            return boundMethod(field, charger(),
                               [m](const std::vector<rt::PropertyValue>& args) { return (*m)(args); });
        }
        throw EvalError("Cannot read the static member " + field + " of " + cls->fullName);
    }
    return rt::script::Interp::get(target, field);
}

Value Interp::set(const Value& target, const std::string& field, const Value& value)
{
    if (target.isNull())
        throw EInvalidAccess(field);
    if (target.kind() == Value::Kind::Object)
    {
        rt::Object& object = *target.asObject();
        const std::string& owner = object.getClass()->simpleName;
        const rt::Property* p = object.getClass()->findProperty(field);
        if (!p || !p->set)
            throw EvalError("Cannot write the member " + field + " of " + owner);
        const rt::PropertyValue written = propertyOf(value, field, owner);
        countBytes(stringBytes(written));
        if (!p->set(object, written))
            throw EvalError("Cannot write " + value.typeName() + " to the member " + field + " of " + owner);
        return value;
    }
    if (target.kind() == Value::Kind::Class)
    {
        rt::Class cls = target.asClass();
        auto it = cls->staticProperties.find(field);
        if (it == cls->staticProperties.end() || !it->second.set)
            throw EvalError("Cannot write the static member " + field + " of " + cls->fullName);
        const rt::PropertyValue written = propertyOf(value, field, cls->fullName);
        countBytes(stringBytes(written));
        if (!it->second.set(written))
            throw EvalError("Cannot write " + value.typeName() + " to the static member " + field + " of " +
                            cls->fullName);
        return value;
    }
    return rt::script::Interp::set(target, field, value);
}

std::vector<std::string> Interp::getGlobals() const
{
    std::vector<std::string> names;
    for (const auto& entry : locals)
        names.push_back(entry.first);
    for (const auto& entry : variables)
        names.push_back(entry.first);
    return names;
}

std::vector<Value> Interp::toArray(const Value& iterator)
{
    std::vector<Value> values;
    while (true)
    {
        const Value more = call(get(iterator, "hasNext"), {}, "hasNext");
        if (!more.isBool())
            throw EvalError("hasNext must give a Bool, not " + more.typeName());
        if (!more.asBool())
            return values;
        if (int64_t(values.size()) >= maxLoopIterations)
            throw EvalError("The iterator gave more than " + std::to_string(maxLoopIterations) + " values");
        values.push_back(call(get(iterator, "next"), {}, "next"));
    }
}

} // namespace pxl
