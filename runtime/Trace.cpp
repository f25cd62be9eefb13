/*
 * Sends a traced value to the installed output function or, with none set, as a formatted line to
 * stderr. One mutex guards the function slot and stays locked while the output runs, so traces
 * from different threads do not interleave.
 */
#include "runtime/Trace.h"

#include <cstdio>
#include <mutex>

namespace rt
{

namespace
{
std::recursive_mutex& traceMutex()
{
    static std::recursive_mutex m;
    return m;
}

TraceFunction& currentTrace()
{
    static TraceFunction fn;
    return fn;
}
} // namespace

std::string formatTrace(const Dynamic& value, const PosInfos* pos)
{
    std::string line;
    if (pos)
        line = pos->fileName + ":" + std::to_string(pos->lineNumber) + ": ";
    line += asText(value);
    if (pos)
        for (const Dynamic& p : pos->customParams)
            line += ", " + asText(p);
    return line;
}

void trace(const Dynamic& value, const PosInfos* pos)
{
    // Recursive, so an output function may replace the output while it runs; it runs from a copy.
    std::lock_guard<std::recursive_mutex> lock(traceMutex());
    if (currentTrace())
    {
        TraceFunction fn = currentTrace();
        fn(value, pos);
        return;
    }
    std::string line = formatTrace(value, pos) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

TraceFunction setTraceFunction(TraceFunction fn)
{
    std::lock_guard<std::recursive_mutex> lock(traceMutex());
    TraceFunction previous = std::move(currentTrace());
    // Assigned even when fn is empty, because a moved-from function has an unspecified state;
    // empty brings back the stderr output.
    currentTrace() = std::move(fn);
    return previous;
}

TraceFunction getTraceFunction()
{
    std::lock_guard<std::recursive_mutex> lock(traceMutex());
    return currentTrace();
}

} // namespace rt
