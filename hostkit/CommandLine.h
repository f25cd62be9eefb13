#pragma once
#include "hostkit/WindowAttributes.h"

#include <string>
#include <vector>

namespace hostkit
{

// Applies every "--window-<attribute>=<value>" argument to the attributes. The value may be
// wrapped in single or double quotes. Every argument that is skipped (unknown attribute, malformed
// value, any argument of another form) is traced in one line that says why; so is a boolean value
// other than "true" and "false", which turns the attribute off.
void parseArguments(const std::vector<std::string>& arguments, WindowAttributes& attributes);
// The same from main's argument vector, skipping the program name.
void parseArguments(int argc, char** argv, WindowAttributes& attributes);

} // namespace hostkit
