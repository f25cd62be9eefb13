#pragma once
#include <stdexcept>
#include <string>

namespace rt
{

// The one exception type for misuse: what() is the message text exactly as callers expect to read it.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace rt
