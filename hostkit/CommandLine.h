#pragma once
#include "hostkit/WindowAttributes.h"

#include <string>
#include <vector>

namespace hostkit
{

// Applies every "--window-<attribute>=<value>" argument to the attributes. The value may be
// wrapped in single or double quotes. Unknown attributes and malformed values are traced and
// skipped; arguments of any other form are not ours and are left alone.
void parseArguments(const std::vector<std::string>& arguments, WindowAttributes& attributes);
// The same from main's argument vector, skipping the program name.
void parseArguments(int argc, char** argv, WindowAttributes& attributes);

} // namespace hostkit
