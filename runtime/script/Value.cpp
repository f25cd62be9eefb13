#include "runtime/script/Value.h"

#include "runtime/Number.h"

namespace rt::script
{

namespace
{
// Deeper nesting prints as "..." (a list may hold itself).
constexpr int MAX_PRINT_DEPTH = 8;
// Longer texts end in "...": a list that holds itself several times would otherwise print
// exponentially long.
constexpr size_t MAX_PRINT_LENGTH = 1 << 20;

void appendQuoted(std::string& out, const std::string& s)
{
    out += '"';
    for (char c : s)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
        {
            out += "\\n";
            continue;
        }
        out += c;
    }
    out += '"';
}
} // namespace

Value::Value(std::shared_ptr<Array> a) : data_(orNull(std::move(a))) {}

Value::Value(std::shared_ptr<Record> r) : data_(orNull(std::move(r))) {}

Value::Value(std::shared_ptr<Function> f) : data_(orNull(std::move(f))) {}

Value::Value(std::shared_ptr<Object> o) : data_(orNull(std::move(o))) {}

Value::Value(Class c) : data_(orNull(c)) {}

Value Value::array(Array items)
{
    return Value(std::make_shared<Array>(std::move(items)));
}

Value Value::record(Record fields)
{
    return Value(std::make_shared<Record>(std::move(fields)));
}

Value Value::function(std::string name, std::function<Value(const std::vector<Value>&)> call)
{
    return Value(std::make_shared<Function>(Function{std::move(name), std::move(call)}));
}

Value Value::borrowed(Object* o)
{
    return Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), o));
}

Value* Value::findField(const std::string& name) const
{
    for (auto& [key, value] : asRecord())
        if (key == name)
            return &value;
    return nullptr;
}

bool Value::operator==(const Value& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind())
    {
    case Kind::Object:
        return asObject() == other.asObject();
    case Kind::String:
        return asString() == other.asString();
    default:
        return data_ == other.data_;
    }
}

std::string Value::typeName() const
{
    switch (kind())
    {
    case Kind::Null:
        return "Null";
    case Kind::Bool:
        return "Bool";
    case Kind::Number:
        return "Number";
    case Kind::String:
        return "String";
    case Kind::Array:
        return "Array";
    case Kind::Record:
        return "Record";
    case Kind::Function:
        return "Function";
    case Kind::Object:
        return asObject()->getClass()->simpleName;
    case Kind::Class:
        return "Class";
    }
    return "Null";
}

std::string Value::toString() const
{
    if (isString())
        return asString();
    std::string out;
    appendText(out, 0, false);
    if (out.size() > MAX_PRINT_LENGTH)
    {
        out.resize(MAX_PRINT_LENGTH);
        out += "...";
    }
    return out;
}

void Value::appendText(std::string& out, int depth, bool quoted) const
{
    if (out.size() > MAX_PRINT_LENGTH)
        return;
    switch (kind())
    {
    case Kind::Null:
        out += "null";
        return;
    case Kind::Bool:
        out += asBool() ? "true" : "false";
        return;
    case Kind::Number:
        out += rt::toString(asNumber());
        return;
    case Kind::String:
        if (quoted)
            appendQuoted(out, asString());
        else
            out += asString();
        return;
    case Kind::Function:
        out += "#function " + asFunction().name;
        return;
    case Kind::Object:
        out += "#" + asObject()->getClass()->simpleName;
        return;
    case Kind::Class:
        out += "#class " + asClass()->fullName;
        return;
    case Kind::Array:
    case Kind::Record:
        break;
    }
    const bool isArray = kind() == Kind::Array;
    if (depth >= MAX_PRINT_DEPTH)
    {
        out += isArray ? "[...]" : "{...}";
        return;
    }
    out += isArray ? '[' : '{';
    bool first = true;
    if (isArray)
        for (const Value& item : asArray())
        {
            out += first ? "" : ", ";
            first = false;
            item.appendText(out, depth + 1, true);
        }
    else
        for (const auto& [key, value] : asRecord())
        {
            out += first ? "" : ", ";
            first = false;
            out += key + ": ";
            value.appendText(out, depth + 1, true);
        }
    out += isArray ? ']' : '}';
}

Value Value::fromProperty(const PropertyValue& p)
{
    switch (p.kind())
    {
    case PropertyValue::Kind::Bool:
        return Value(p.asBool());
    case PropertyValue::Kind::Number:
        return Value(p.asNumber());
    case PropertyValue::Kind::String:
        return Value(p.asString());
    case PropertyValue::Kind::Object:
        return Value(p.objectPointer());
    case PropertyValue::Kind::Null:
        break;
    }
    return Value();
}

bool Value::toProperty(PropertyValue& out) const
{
    switch (kind())
    {
    case Kind::Null:
        out = PropertyValue();
        return true;
    case Kind::Bool:
        out = PropertyValue::boolean(asBool());
        return true;
    case Kind::Number:
        out = PropertyValue::number(asNumber());
        return true;
    case Kind::String:
        out = PropertyValue::string(asString());
        return true;
    case Kind::Object:
        out = PropertyValue::object(objectPointer());
        return true;
    default:
        return false;
    }
}

} // namespace rt::script
