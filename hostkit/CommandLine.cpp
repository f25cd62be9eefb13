#include "hostkit/CommandLine.h"

#include "runtime/Trace.h"

namespace hostkit
{
namespace
{

constexpr std::string_view prefix = "--window-";

std::string unquote(const std::string& value)
{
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
            continue;
        std::string rest = argument.substr(prefix.size());
        size_t equals = rest.find('=');
        if (equals == std::string::npos || equals == 0)
        {
            rt::trace("Ignoring malformed window option: " + argument);
            continue;
        }
        std::string name = rest.substr(0, equals);
        std::string value = unquote(rest.substr(equals + 1));
        if (!attributes.setFromText(name, value))
            rt::trace("Ignoring window option " + argument + ": unknown attribute or invalid value");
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
