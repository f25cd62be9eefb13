/*
 * Joins file, line and text into the message for the base class and keeps the parts for the
 * accessors; a negative line is left out like 0.
 */
#include "tools/assetc/CompileError.h"

namespace assetc
{

namespace
{
std::string format(const std::string& file, int line, const std::string& text)
{
    if (line > 0)
        return file + ":" + std::to_string(line) + ": " + text;
    return file + ": " + text;
}
} // namespace

CompileError::CompileError(const std::string& file, int line, const std::string& text)
    : std::runtime_error(format(file, line, text)), file_(file), line_(line), text_(text)
{
}

} // namespace assetc
