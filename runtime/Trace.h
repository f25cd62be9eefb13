#pragma once
#include "runtime/Dynamic.h"

#include <functional>
#include <string>
#include <vector>

namespace rt
{

// Where a trace call was made.
struct PosInfos
{
    std::string fileName;
    int lineNumber = 0;
    std::string className;
    std::string methodName;
    std::vector<Dynamic> customParams;
};

using TraceFunction = std::function<void(const Dynamic& value, const PosInfos* pos)>;

// Sends a value to the current trace output. Safe to call from any thread: calls are serialized.
void trace(const Dynamic& value, const PosInfos* pos = nullptr);
inline void trace(const Dynamic& value, const PosInfos& pos)
{
    trace(value, &pos);
}

// Replaces the trace output and returns the previous one; an empty function restores the default.
TraceFunction setTraceFunction(TraceFunction fn);
TraceFunction getTraceFunction();

// The default output's line: "file:line: value" plus ", param" for each extra parameter;
// just the value's text when there is no position.
std::string formatTrace(const Dynamic& value, const PosInfos* pos);

} // namespace rt

// Traces a value with this call's file, line and function attached.
#define RT_TRACE(value) ::rt::trace((value), ::rt::PosInfos{__FILE__, __LINE__, "", __func__, {}})
// As RT_TRACE, naming the class as well.
#define RT_TRACE_IN(cls, value) ::rt::trace((value), ::rt::PosInfos{__FILE__, __LINE__, (cls), __func__, {}})
