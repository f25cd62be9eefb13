/*
 * Carries a console line from text to result: parseCommand trims and parses it, and runExpr
 * evaluates it in the shared interpreter, whose variables table registerObject and
 * registerFunction fill. The parser and interpreter are class-wide and are reached through a check
 * that throws until init has run. getFields and sortFields need neither of them, and log needs
 * only the log front end.
 */
#include "pxl/system/debug/ConsoleUtil.h"

#include "pxl/PxG.h"
#include "pxl/system/debug/log/LogStyle.h"
#include "pxl/system/frontEnds/LogFrontEnd.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Error.h"

#include <algorithm>

namespace pxl
{

using rt::script::Value;

namespace
{
// Called before init() the operations fail with an error rather than reaching a null service.
template <typename T> T& initialised(const std::shared_ptr<T>& service)
{
    if (!service)
        throw rt::Error("ConsoleUtil.init() has not run");
    return *service;
}
} // namespace

void ConsoleUtil::init()
{
    parser = std::make_shared<rt::script::Parser>();
    parser->allowJSON = true;
    parser->allowTypes = true;
    interp = std::make_shared<Interp>();
}

rt::script::ExprPtr ConsoleUtil::parseCommand(const std::string& command)
{
    // Works on a copy and looks at the very last character only: "a;;" becomes "a;", and a ";"
    // followed by a space stays.
    std::string text = command;
    if (!text.empty() && text.back() == ';')
        text.pop_back();
    return initialised(parser).parseString(text);
}

Value ConsoleUtil::runCommand(const std::string& command)
{
    // The parsed expression is a temporary that lives until runExpr has returned, so the reference
    // passed on stays valid throughout the evaluation.
    return runExpr(*parseCommand(command));
}

Value ConsoleUtil::runExpr(const rt::script::Expr& expr)
{
    return initialised(interp).expr(expr);
}

void ConsoleUtil::registerObject(const std::string& alias, const Value& value)
{
    // The ignored kinds return before the interpreter is looked up, so they raise no error even
    // before init.
    switch (value.kind())
    {
    case Value::Kind::Number:
    case Value::Kind::Bool:
    case Value::Kind::Function:
        return;
    default:
        initialised(interp).variables[alias] = value;
    }
}

void ConsoleUtil::registerFunction(const std::string& alias, const Value& value)
{
    if (value.kind() == Value::Kind::Function)
        initialised(interp).variables[alias] = value;
}

std::vector<std::string> ConsoleUtil::getFields(const Value& value)
{
    std::vector<std::string> raw;
    switch (value.kind())
    {
    case Value::Kind::Class:
        raw = rt::staticMemberNames(value.asClass());
        break;
    case Value::Kind::Object:
        raw = rt::instanceMemberNames(value.objectClass());
        break;
    case Value::Kind::Record:
        for (const auto& field : value.asRecord())
            raw.push_back(field.first);
        break;
    case Value::Kind::String:
    case Value::Kind::Array:
        raw = {"length"};
        break;
    default:
        break;
    }
    if (auto it = std::find(raw.begin(), raw.end(), "__constructs__"); it != raw.end())
        raw.erase(it);

    auto contains = [](const std::vector<std::string>& list, const std::string& name)
    { return std::find(list.begin(), list.end(), name) != list.end(); };
    std::vector<std::string> folded;
    // An accessor is dropped when its property is listed itself or was already folded in, so a
    // get/set pair gives one entry: get_x, set_x, y becomes x, y. Both prefixes are four
    // characters long, hence substr(4).
    for (const std::string& name : raw)
    {
        if (name.starts_with("get_") || name.starts_with("set_"))
        {
            const std::string property = name.substr(4);
            if (!contains(raw, property) && !contains(folded, property))
                folded.push_back(property);
        }
        else
            folded.push_back(name);
    }
    return sortFields(folded);
}

// Splits first and sorts each part separately, so _b, Zoo, alpha comes out as alpha, Zoo, _b.
std::vector<std::string> ConsoleUtil::sortFields(const std::vector<std::string>& names)
{
    std::vector<std::string> plain;
    std::vector<std::string> underscored;
    for (const std::string& name : names)
        (name.starts_with("_") ? underscored : plain).push_back(name);
    PxStringUtil::sortAlphabetically(plain);
    PxStringUtil::sortAlphabetically(underscored);
    plain.insert(plain.end(), underscored.begin(), underscored.end());
    return plain;
}

void ConsoleUtil::log(const rt::script::Value& value)
{
    if (!PxG::log)
        return;
    // A null value leaves the item as it was constructed, and the entry is still written.
    rt::Dynamic item;
    if (value.isBool())
        item = value.asBool();
    else if (value.isNumber())
        item = value.asNumber();
    else if (value.isString())
        item = value.asString();
    else if (!value.isNull())
        item = value.toString();
    PxG::log->advanced(rt::Dynamic::array({item}), LogStyle::CONSOLE);
}

} // namespace pxl
