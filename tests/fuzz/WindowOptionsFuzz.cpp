// Window options from the command line on arbitrary bytes (one argument a line): no crash, and
// the window keeps a usable size.
#include "hostkit/CommandLine.h"
#include "hostkit/WindowAttributes.h"
#include "runtime/Trace.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        rt::setTraceFunction([](const rt::Dynamic&, const rt::PosInfos*) {});
        return true;
    }();
    (void)quiet;
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == '\n')
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    hostkit::WindowAttributes attributes;
    hostkit::parseArguments(arguments, attributes);
    if (attributes.width < 1 || attributes.height < 1 || attributes.frameRate < 1)
        std::abort();
    return 0;
}
