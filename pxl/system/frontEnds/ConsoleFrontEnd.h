#pragma once
#include "runtime/Class.h"
#include "runtime/Dynamic.h"

#include <string>

namespace pxl
{

// The console service of the debugging overlay, which this build does not have: every call is
// accepted and dropped.
class ConsoleFrontEnd
{
public:
    bool autoPause = true;
    bool stepAfterCommand = true;

    void registerFunction(const std::string&, const rt::Dynamic&) {}
    void registerObject(const std::string&, const rt::Dynamic&) {}
    void registerClass(rt::Class) {}
    void registerEnum(const std::string&) {}
};

} // namespace pxl
