#pragma once
#include "runtime/Trace.h"

#include <string>
#include <vector>

namespace testsupport
{

// Collects the trace lines written while it lives, in place of the trace output.
class TraceLog
{
public:
    TraceLog()
        : previous_(rt::setTraceFunction([this](const rt::Dynamic& value, const rt::PosInfos*)
                                         { lines.push_back(rt::asText(value)); }))
    {
    }
    ~TraceLog() { rt::setTraceFunction(previous_); }
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    std::vector<std::string> lines;

private:
    rt::TraceFunction previous_;
};

} // namespace testsupport
