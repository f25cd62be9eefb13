#pragma once
#include <stdexcept>
#include <string>

namespace assetc
{

// A fault in an asset source. The message reads "file:line: text" (line 0 leaves the line out),
// the form editors and build logs link to.
class CompileError : public std::runtime_error
{
public:
    CompileError(const std::string& file, int line, const std::string& text);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& text() const { return text_; }

private:
    std::string file_;
    int line_;
    std::string text_;
};

} // namespace assetc
