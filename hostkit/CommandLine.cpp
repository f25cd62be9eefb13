/*
 * Splits window options into a name and a value and applies them to a WindowAttributes object. The
 * argc/argv overload gathers its strings and passes them to the vector overload, which works left
 * to right. An argument that fails a check is traced and skipped, so the ones after it still take
 * effect.
 */
#include "hostkit/CommandLine.h"

#include "runtime/Trace.h"

namespace hostkit
{
namespace
{

constexpr std::string_view prefix = "--window-";

std::string unquote(const std::string& value)
{
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

void parseArguments(const std::vector<std::string>& arguments, WindowAttributes& attributes)
{
    for (const std::string& argument : arguments)
    {
        if (argument.compare(0, prefix.size(), prefix) != 0)
        {
            rt::trace("Ignoring argument " + argument +
                      ": the program takes only window options, --window-<attribute>=<value>");
            continue;
        }
        std::string rest = argument.substr(prefix.size());
        size_t equals = rest.find('=');
        // Zero means an empty name, as in "--window-=5".
        if (equals == std::string::npos || equals == 0)
        {
            rt::trace("Ignoring window option " + argument +
                      ": it is not of the form --window-<attribute>=<value>");
            continue;
        }
        // Only the first '=' separates, so a value may itself contain '='.
        std::string name = rest.substr(0, equals);
        std::string value = unquote(rest.substr(equals + 1));
        // The order matters: setFromText has already applied the value when the last branch
        // reports it.
        if (!WindowAttributes::hasAttribute(name))
            rt::trace("Ignoring window option " + argument + ": there is no window attribute named " + name);
        else if (!attributes.setFromText(name, value))
            rt::trace("Ignoring window option " + argument + ": \"" + value + "\" is not a valid " + name);
        else if (WindowAttributes::isBooleanAttribute(name) && value != "true" && value != "false")
            rt::trace("Window option " + argument + ": \"" + value + "\" is neither true nor false, so " +
                      name + " is off");
    }
}

void parseArguments(int argc, char** argv, WindowAttributes& attributes)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        if (argv[i])
            arguments.emplace_back(argv[i]);
    parseArguments(arguments, attributes);
}

} // namespace hostkit
