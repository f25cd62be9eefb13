#pragma once
#include "runtime/Error.h"

namespace displaykit
{

// A platform error raised by the slot store, with its numeric id.
class SharedObjectError : public rt::Error
{
public:
    SharedObjectError(int errorID, const std::string& message) : rt::Error(message), errorID(errorID) {}

    int errorID;
};

} // namespace displaykit
