#pragma once
#include "runtime/Error.h"

#include <cstddef>
#include <string>

namespace rt::script
{

// Raised when a text is not a script: where it failed (line and column from 1, and the byte
// offset) and what was expected there.
class ParseError : public Error
{
public:
    ParseError(const std::string& origin, size_t position, int line, int column, const std::string& message)
        : Error(origin + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message),
          position(position), line(line), column(column), message(message)
    {
    }

    size_t position;
    int line;
    int column;
    // The bare message, without the place.
    std::string message;
};

// Raised while a script runs: what() names the operation that failed.
class EvalError : public Error
{
public:
    explicit EvalError(const std::string& message) : Error(message) {}
};

// A member read or written on null; `field` is the member's name.
class EInvalidAccess : public EvalError
{
public:
    explicit EInvalidAccess(const std::string& field)
        : EvalError("Invalid access to field " + field + " of null"), field(field)
    {
    }

    std::string field;
};

} // namespace rt::script
