#include "runtime/script/Value.h"

#include "runtime/Number.h"
#include "runtime/script/ScriptError.h"

#include <algorithm>
#include <string_view>

namespace rt::script
{

namespace
{
// Deeper nesting prints as "..." (a list may hold itself).
constexpr int MAX_PRINT_DEPTH = 8;
// Longer texts end in "...": a list that holds itself several times would otherwise print
// exponentially long.
constexpr size_t MAX_PRINT_LENGTH = 1 << 20;

bool full(const std::string& out)
{
    return out.size() > MAX_PRINT_LENGTH;
}

// Appends no more than the cut keeps: once the text is past MAX_PRINT_LENGTH the rest goes.
void appendCut(std::string& out, std::string_view s)
{
    if (!full(out))
        out.append(s.substr(0, MAX_PRINT_LENGTH + 1 - out.size()));
}

void appendQuoted(std::string& out, const std::string& s)
{
    out += '"';
    size_t from = 0;
    while (from < s.size() && !full(out))
    {
        // Runs without a character to escape are copied whole, and only as far as the cut keeps.
        const std::string_view rest = std::string_view(s).substr(from, MAX_PRINT_LENGTH + 1 - out.size());
        size_t run = 0;
        while (run < rest.size() && rest[run] != '"' && rest[run] != '\\' && rest[run] != '\n')
            ++run;
        out.append(rest.substr(0, run));
        from += run;
        if (run < rest.size())
        {
            const char c = s[from++];
            out += c == '\n' ? "\\n" : c == '"' ? "\\\"" : "\\\\";
        }
    }
    out += '"';
}
} // namespace

// Frees the containers among the items one after another: each is taken out of its holder before
// the holder goes, and opened only when the last reference to it is the one taken out.
template <typename Items> Container<Items>::~Container()
{
    std::vector<Value> pending;
    auto takeNested = [&pending](Value& item)
    {
        if (item.isContainer())
            pending.push_back(std::move(item));
    };
    auto takeFrom = [&takeNested](auto& items)
    {
        for (auto& item : items)
        {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, Value>)
                takeNested(item);
            else
                takeNested(item.second);
        }
    };
    takeFrom(items);
    while (!pending.empty())
    {
        Value v = std::move(pending.back());
        pending.pop_back();
        if (v.kind() == Value::Kind::Array &&
            std::get<std::shared_ptr<Container<Array>>>(v.data_).use_count() == 1)
            takeFrom(v.asArray());
        else if (v.kind() == Value::Kind::Record &&
                 std::get<std::shared_ptr<Container<Record>>>(v.data_).use_count() == 1)
            takeFrom(v.asRecord());
        // v goes here: its own items hold no containers any more.
    }
}

template struct Container<Array>;
template struct Container<Record>;

struct Value::Loan
{
    // Never frees the object: the owner does.
    void operator()(Object*) const {}
    std::function<bool()> stillLent;
    Class cls;
};

Value::Value(std::shared_ptr<Function> f) : data_(orNull(std::move(f))) {}

Value::Value(std::shared_ptr<Object> o) : data_(orNull(std::move(o))) {}

Value::Value(Class c) : data_(orNull(c)) {}

Value Value::array(Array items)
{
    Value v;
    v.data_ = std::make_shared<Container<Array>>(std::move(items));
    return v;
}

Value Value::record(Record fields)
{
    Value v;
    v.data_ = std::make_shared<Container<Record>>(std::move(fields));
    return v;
}

Value Value::function(std::string name, std::function<Value(const std::vector<Value>&)> call)
{
    return Value(std::make_shared<Function>(Function{std::move(name), std::move(call)}));
}

Value Value::borrowed(Object* o)
{
    return Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), o));
}

Value Value::lent(Object* o, std::function<bool()> stillLent)
{
    if (o == nullptr)
        return Value();
    return Value(std::shared_ptr<Object>(o, Loan{std::move(stillLent), o->getClass()}));
}

const std::shared_ptr<Object>& Value::objectPointer() const
{
    const auto& p = std::get<std::shared_ptr<Object>>(data_);
    if (const Loan* loan = std::get_deleter<Loan>(p); loan && !loan->stillLent())
        throw EvalError("This " + loan->cls->simpleName + " is gone: its owner has let it go");
    return p;
}

bool Value::isLent() const
{
    return kind() == Kind::Object &&
           std::get_deleter<Loan>(std::get<std::shared_ptr<Object>>(data_)) != nullptr;
}

bool Value::isLapsed() const
{
    if (kind() != Kind::Object)
        return false;
    const Loan* loan = std::get_deleter<Loan>(std::get<std::shared_ptr<Object>>(data_));
    return loan && !loan->stillLent();
}

Class Value::objectClass() const
{
    const auto& p = std::get<std::shared_ptr<Object>>(data_);
    if (const Loan* loan = std::get_deleter<Loan>(p))
        return loan->cls;
    return p->getClass();
}

const void* Value::containerId() const
{
    if (kind() == Kind::Array)
        return std::get<std::shared_ptr<Container<Array>>>(data_).get();
    if (kind() == Kind::Record)
        return std::get<std::shared_ptr<Container<Record>>>(data_).get();
    return nullptr;
}

int Value::containerLevel() const
{
    if (kind() == Kind::Array)
        return std::get<std::shared_ptr<Container<Array>>>(data_)->level;
    if (kind() == Kind::Record)
        return std::get<std::shared_ptr<Container<Record>>>(data_)->level;
    return 0;
}

void Value::setContainerLevel(int level) const
{
    if (kind() == Kind::Array)
        std::get<std::shared_ptr<Container<Array>>>(data_)->level = level;
    else if (kind() == Kind::Record)
        std::get<std::shared_ptr<Container<Record>>>(data_)->level = level;
}

bool Value::operator==(const Value& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind())
    {
    case Kind::Object:
        // By address, so a lent object whose owner took it back still compares.
        return std::get<std::shared_ptr<Object>>(data_).get() ==
               std::get<std::shared_ptr<Object>>(other.data_).get();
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
        return objectClass()->simpleName;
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
    if (full(out))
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
            appendCut(out, asString());
        return;
    case Kind::Function:
        out += "#function " + asFunction().name;
        return;
    case Kind::Object:
        out += "#" + objectClass()->simpleName;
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
    // Every element adds to the text, and none is looked at once the text is cut: the work is
    // bounded by the length of the text.
    bool first = true;
    if (isArray)
        for (const Value& item : asArray())
        {
            if (full(out))
                break;
            out += first ? "" : ", ";
            first = false;
            item.appendText(out, depth + 1, true);
        }
    else
        for (const auto& [key, value] : asRecord())
        {
            if (full(out))
                break;
            out += first ? "" : ", ";
            first = false;
            appendCut(out, key);
            out += ": ";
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
        // A lent object goes on borrowed: the loan's pointer would pass for one that owns it, and
        // a field that keeps what it is given would keep a point its owner gives back to the pool.
        if (isLent())
            out = PropertyValue::object(asObject());
        else
            out = PropertyValue::object(objectPointer());
        return true;
    default:
        return false;
    }
}

} // namespace rt::script
