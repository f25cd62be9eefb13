// The console's script kit on arbitrary lines: parsing and running never crash, hang or grow
// without bound; every failure is a ParseError or an EvalError. Two targets: "script" with small
// allowances, so each run is short and many lines are tried, and "script_console"
// (SCRIPT_CONSOLE_LIMITS) with the console's own allowances, where a line can build values as deep
// and as large as the console lets it (and the interpreter frees them when it goes).
#include "runtime/script/Interp.h"
#include "runtime/script/Parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::script::Parser parser;
    parser.allowJSON = true;
    parser.allowTypes = true;
    rt::script::ExprPtr expr;
    try
    {
        expr = parser.parseString(text);
    }
    catch (const rt::script::ParseError&)
    {
        return 0;
    }
    rt::script::Interp interp;
#ifndef SCRIPT_CONSOLE_LIMITS
    // Smaller allowances than the console's keep each run short; the limits themselves are the same code.
    interp.maxLoopIterations = 10000;
    interp.maxAllocation = 1 << 20;
#endif
    interp.variables["trace"] = rt::script::Value::function("trace", [](const std::vector<rt::script::Value>&)
                                                            { return rt::script::Value(); });
    interp.variables["obj"] =
        rt::script::Value::record({{"a", 1}, {"list", rt::script::Value::array({1, "x"})}});
    try
    {
        (void)interp.expr(*expr).toString();
        (void)interp.expr(*expr).toString(); // again, with the locals the first run left
    }
    catch (const rt::script::EvalError&)
    {
    }
    return 0;
}
