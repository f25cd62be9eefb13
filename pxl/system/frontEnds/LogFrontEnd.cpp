/*
 * Diverts the program's trace output into this object and puts the earlier output function back on
 * request or on destruction.
 */
#include "pxl/system/frontEnds/LogFrontEnd.h"

#include <vector>

namespace pxl
{

LogFrontEnd::LogFrontEnd()
{
    _standardTraceFunction = rt::getTraceFunction();
}

LogFrontEnd::~LogFrontEnd()
{
    // The redirected output points at this object.
    if (_redirectTraces)
        rt::setTraceFunction(_standardTraceFunction);
}

bool LogFrontEnd::set_redirectTraces(bool redirect)
{
    // The installed function holds a bare this pointer, so it must not outlive the object; the
    // destructor relies on _redirectTraces to know whether to take it out.
    if (redirect)
        rt::setTraceFunction([this](const rt::Dynamic& value, const rt::PosInfos* pos)
                             { processTraceData(value, pos); });
    else
        rt::setTraceFunction(_standardTraceFunction);
    _redirectTraces = redirect;
    return redirect;
}

void LogFrontEnd::processTraceData(const rt::Dynamic& value, const rt::PosInfos* pos)
{
    std::vector<rt::Dynamic> data{value};
    if (pos)
        data.insert(data.end(), pos->customParams.begin(), pos->customParams.end());
    // Dropped: there is no overlay to show it.
}

} // namespace pxl
