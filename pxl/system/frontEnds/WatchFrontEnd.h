#pragma once
#include "runtime/Dynamic.h"

#include <string>

namespace pxl
{

// The watch list of the debugging overlay, which this build does not have: calls are dropped.
class WatchFrontEnd
{
public:
    void add(const rt::Dynamic&, const std::string&, const std::string& = "") {}
    void remove(const rt::Dynamic&, const std::string&) {}
    void addQuick(const std::string&, const rt::Dynamic&) {}
    void removeQuick(const std::string&) {}
    void addExpression(const std::string&, const std::string& = "") {}
    void removeExpression(const std::string&) {}
    void addMouse() {}
    void removeMouse() {}
};

} // namespace pxl
