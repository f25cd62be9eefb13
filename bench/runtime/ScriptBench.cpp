// The costliest console commands the script kit lets run, each with the kit's default allowances:
// how long one takes until it ends or is stopped. Each works on values it builds itself (a String
// of about a million characters made by doubling, a record of 4096 fields, ...) and then repeats
// one operation on them until the allowances stop it. The label is how the command ended.
#include "runtime/Trace.h"
#include "runtime/script/Interp.h"
#include "runtime/script/Parser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace
{
using rt::script::EvalError;

// A String of 2^20 characters in `name`.
std::string million(const std::string& name)
{
    return "var " + name + " = 'x'; for (i in 0...20) " + name + " = " + name + " + " + name + "; ";
}

// `text` `n` times over.
std::string repeat(const std::string& text, size_t n)
{
    std::string all;
    for (size_t i = 0; i < n; ++i)
        all += text;
    return all;
}

void command(benchmark::State& state, const std::string& text)
{
    rt::script::Parser parser;
    const rt::script::ExprPtr expr = parser.parseString(text);
    // trace writes its text nowhere, so what is timed is the kit's own work.
    const rt::TraceFunction previous = rt::setTraceFunction([](const rt::Dynamic&, const rt::PosInfos*) {});
    std::string ended;
    for (auto _ : state)
    {
        rt::script::Interp interp;
        try
        {
            interp.expr(*expr);
            ended = "ended";
        }
        catch (const EvalError& e)
        {
            ended = e.what();
        }
    }
    rt::setTraceFunction(previous);
    state.SetLabel(ended);
}

#define COMMAND(name, text)                                                                                  \
    BENCHMARK_CAPTURE(command, name, text)->Unit(benchmark::kMillisecond)->UseRealTime()

// The loop of a million passes alone: what the step limit costs with nothing in the body.
COMMAND(EmptyLoop, "while (true) {}");
// The longest body a step covers (15 nodes with the condition), and the longest the parser takes.
COMMAND(BodyOfOneStep, "while (true) {" + repeat("1 + 1;", 4) + "}");
COMMAND(LongestBody, "while (true) {" + repeat("1 + 1;", 65000 / 6) + "}");
// Numbers turned to text: joined to a String, and traced ten at a time.
COMMAND(NumbersToText, "var t = ''; for (i in 0...1000000) t = '' + i");
COMMAND(TraceNumbers, "while (true) trace(" + repeat("1.5, ", 9) + "1.5)");
// Two names of 20,000 characters that differ only at their ends, one looked up again and again.
COMMAND(LongNames, "var " + repeat("n", 20000) + "a = 1; var " + repeat("n", 20000) + "b = 1; while (true) " +
                       repeat("n", 20000) + "a");
// Two equal Strings, compared again and again.
COMMAND(EqualStrings, million("a") + million("b") + "for (i in 0...1000000) a == b");
COMMAND(LessStrings, million("a") + million("b") + "for (i in 0...1000000) a < b");
// Joining: each pass copies two million characters.
COMMAND(Join, million("a") + "var t = ''; while (true) t = a + a");
// The text of an Array holding 16 million characters: the text is cut at about a million.
COMMAND(TextOfArray,
        "var a = 'x'; for (i in 0...24) a = a + a; var l = [a]; var t = ''; while (true) t = '' + l");
COMMAND(Trace, million("a") + "while (true) trace(a)");
// A field missing from a record of 4096 fields.
COMMAND(MissingField, "var o = {}; for (i in 0...4096) o['k' + i] = i; while (true) o.missing");
// A name of a million characters looked up among ten field names as long.
COMMAND(LongFieldName,
        million("a") + "var o = {}; for (i in 0...10) o[a + i] = i; var q = a + 'z'; while (true) o[q]");
// An Array of half a million numbers stored ever deeper, until values nest too deep.
COMMAND(StoreDeeper, "var a = []; for (i in 0...500000) a[i] = i; while (true) a = [a]");
} // namespace

BENCHMARK_MAIN();
