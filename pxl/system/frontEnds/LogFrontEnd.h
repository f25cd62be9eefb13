#pragma once
#include "runtime/Dynamic.h"
#include "runtime/Trace.h"

#include <memory>

namespace pxl
{

class LogStyle;

// The log of the debugging overlay, which this build does not have: log calls are dropped. It can
// still swallow the program's trace output (redirectTraces) and give it back.
class LogFrontEnd
{
public:
    // Captures the trace output function in place now, to restore it later.
    LogFrontEnd();
    ~LogFrontEnd();
    LogFrontEnd(const LogFrontEnd&) = delete;
    LogFrontEnd& operator=(const LogFrontEnd&) = delete;

    void add(const rt::Dynamic&) {}
    void warn(const rt::Dynamic&) {}
    void error(const rt::Dynamic&) {}
    void notice(const rt::Dynamic&) {}
    // An entry shown in a style (null: none); the style is not read.
    void advanced(const rt::Dynamic&, const std::shared_ptr<LogStyle>& = nullptr, bool = false) {}
    void clear() {}

    bool get_redirectTraces() const { return _redirectTraces; }
    // True: trace output goes to processTraceData (and is dropped); false: the captured function.
    bool set_redirectTraces(bool redirect);
    void processTraceData(const rt::Dynamic& value, const rt::PosInfos* pos);

private:
    bool _redirectTraces = false;
    rt::TraceFunction _standardTraceFunction;
};

} // namespace pxl
