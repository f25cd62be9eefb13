#include "runtime/script/Interp.h"
#include "runtime/Trace.h"
#include "runtime/script/Parser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANTHROP_HAS_ASAN 1
#endif
#endif
#ifndef ZANTHROP_HAS_ASAN
#define ZANTHROP_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || ZANTHROP_HAS_ASAN
// From the AddressSanitizer runtime (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using rt::script::EInvalidAccess;
using rt::script::EvalError;
using rt::script::Interp;
using rt::script::Parser;
using rt::script::Value;

namespace
{
// `text` `n` times over.
std::string repeat(const std::string& text, size_t n)
{
    std::string all;
    for (size_t i = 0; i < n; ++i)
        all += text;
    return all;
}

// `a` and `b`: equal Strings of 2^20 characters, made by doubling.
const std::string LONG_AB = "var a = 'x'; for (i in 0...20) a = a + a; var b = a + ''; ";
// A name of 20,000 characters.
const std::string LONG_NAME = repeat("n", 20000);

class ScriptInterp : public ::testing::Test
{
protected:
    ScriptInterp()
    {
        parser.allowJSON = true;
        parser.allowTypes = true;
        interp.variables["add"] =
            Value::function("add",
                            [](const std::vector<Value>& a)
                            {
                                if (a.size() != 2 || !a[0].isNumber() || !a[1].isNumber())
                                    throw EvalError("add takes two numbers");
                                return Value(a[0].asNumber() + a[1].asNumber());
                            });
    }

    Value run(const std::string& text) { return interp.expr(*parser.parseString(text)); }
    std::string text(const std::string& line) { return run(line).toString(); }
    // The message of the error the line raises, or "" when it raises none.
    std::string error(const std::string& line)
    {
        try
        {
            run(line);
        }
        catch (const EvalError& e)
        {
            return e.what();
        }
        return "";
    }

    Parser parser;
    Interp interp;
};
} // namespace

TEST_F(ScriptInterp, LinesAndTheirValues)
{
    struct Case
    {
        const char* line;
        const char* result;
    };
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 / 4", "2.5"},
        {"7 % 3", "1"},
        {"-2 - -3", "1"},
        {"0x10 + 1e2", "116"},
        {"1 / 3", "0.333333333333333"},
        {"1 < 2 && 2 <= 2 && 3 > 2 && 3 >= 4 == false", "true"},
        {"1 == 1.0", "true"},
        {"'a' == \"a\"", "true"},
        {"'ab' < 'b'", "true"},
        {"[1] == [1]", "false"},
        {"null == null", "true"},
        {"!false || undefinedName", "true"},
        {"false && undefinedName", "false"},
        {"'n' + 1 + true", "n1true"},
        {"1 + 2 + 'x'", "3x"},
        {"[1, 'a', null, true, [2.5]]", "[1, \"a\", null, true, [2.5]]"},
        {"{a: 1, \"b\": [2], c: {d: 'e'}}", "{a: 1, b: [2], c: {d: \"e\"}}"},
        {"{}", "{}"},
        {"var x : Int = 3; x * 2", "6"},
        {"var a = [1, 2, 3]; a[1] = 5; a[3] = 7; a", "[1, 5, 3, 7]"},
        {"var o = {a: {b: 1}}; o.a.b = 4; o.a.b += 2; o.a['b'] *= 2; o.a.b", "12"},
        {"var o = {}; o.x = 1; o", "{x: 1}"},
        {"var o = {a: 1}; o.missing", "null"},
        {"var s = 0; for (i in 0...5) s += i; s", "10"},
        {"var s = ''; for (x in ['a', 'b']) s = s + x; s", "ab"},
        {"var n = 0; while (n < 10) { n++; if (n == 3) break; }; n", "3"},
        {"var c = 0; for (i in 0...10) { if (i % 2 == 0) continue; c++; } c", "5"},
        {"if (1 > 2) 'a' else 'b'", "b"},
        {"if (1 > 2) 'a'", "null"},
        {"if (true) 1; else 2", "1"},
        {"1 > 2 ? 'a' : 'b'", "b"},
        {"var i = 1; i++ + i", "3"},
        {"var i = 1; --i", "0"},
        {"[1, 2, 3].length + 'abc'.length", "6"},
        {"add(2, add(3, 4))", "9"},
        {"var o = {f: add}; o.f(1, 1)", "2"},
        {"// note\n1 /* inner */ + 1", "2"},
        {"'tab\\there'", "tab\there"},
        {"", "null"},
        {"var q", "null"},
        {"var big = 1e308 * 10; big", "inf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        interp.locals.clear();
        try
        {
            EXPECT_EQ(text(c.line), c.result);
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(ScriptInterp, ErrorsNameTheOperation)
{
    struct Case
    {
        std::string line;
        const char* message;
    };
    // A tenth of the console's allowance keeps the costly cases below short; the limit is the same code.
    interp.maxLoopIterations = 100000;
    const char* stopped = "The command was stopped after 100000 steps";
    const Case cases[] = {
        {"y", "Unknown name y"},
        {"1 + true", "Cannot apply '+' to Number and Bool"},
        {"'a' - 1", "Cannot apply '-' to String and Number"},
        {"[1] < [2]", "Cannot apply '<' to Array and Array"},
        {"-'a'", "Cannot negate String"},
        {"if (1) 2", "The condition of if must be a Bool, not Number"},
        {"while (null) 2", "The condition of while must be a Bool, not Null"},
        {"!0", "The condition of ! must be a Bool, not Number"},
        {"1 && true", "The condition of && must be a Bool, not Number"},
        {"null.x", "Invalid access to field x of null"},
        {"var a = [1]; a[3]", "Cannot read element 3 of an Array of length 1"},
        {"var a = [1]; a[5] = 0", "Cannot write element 5 of an Array of length 1"},
        {"var a = [1]; a[-1]", "Cannot use -1 as an index: an index is a whole number from 0"},
        {"var a = [1]; a[0.5]", "Cannot use 0.5 as an index: an index is a whole number from 0"},
        {"'abc'[0]", "Cannot index String with Number"},
        {"5()", "Cannot call the value: it is Number, not a function"},
        {"y = 2; y(1)", "Cannot call y: it is Number, not a function"},
        {"add(1)", "add takes two numbers"},
        {"for (x in 5) 1", "Cannot iterate over Number in a for loop"},
        {"for (x in 0...'a') 1", "Cannot apply '...' to Number and String"},
        {"0...3", "A range a...b can only be iterated by a for loop"},
        {"(1).x", "Cannot read the member x of Number"},
        {"'a'.x = 1", "Cannot write the member x of String"},
        {"var s = 'a'; s *= 2", "Cannot apply '*=' to String and Number"},
        {"var n = 'a'; n++", "Cannot apply '++' to String"},
        // Work that grows with the operands is charged by its size: each of these would end
        // within the step limit, after seconds, if every operation were one step.
        {LONG_AB + "for (i in 0...1000) a == b", stopped},
        {LONG_AB + "for (i in 0...1000) a < b", stopped},
        {LONG_AB + "for (i in 0...1000) trace(a, b)", stopped},
        {"var o = {}; for (i in 0...1000) o['k' + i] = i; for (i in 0...10000) o.missing", stopped},
        {LONG_AB + "var o = {}; for (i in 0...10) o[a + i] = i; var q = a + 'z'; for (i in 0...1000) o[q]",
         stopped},
        {"var l = []; for (i in 0...50000) l[i] = i; for (i in 0...200) l = [l]", stopped},
        {"var " + LONG_NAME + " = 0; for (i in 0...10000) " + LONG_NAME, stopped},
        {"for (i in 0...10000) var " + LONG_NAME + " = i", stopped},
        // A pass of a loop is charged by the nodes its body has.
        {"for (i in 0...20000) {" + repeat("1 + 1;", 100) + "}", stopped},
    };
    // What trace writes goes nowhere.
    const rt::TraceFunction previous = rt::setTraceFunction([](const rt::Dynamic&, const rt::PosInfos*) {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line.substr(0, 200));
        interp.locals.clear();
        EXPECT_EQ(error(c.line), c.message);
    }
    rt::setTraceFunction(previous);
}

TEST_F(ScriptInterp, MemberOfNullRaisesInvalidAccessNamingTheMember)
{
    for (const char* line : {"null.alpha", "null.alpha = 1", "var o = {a: null}; o.a.alpha"})
    {
        SCOPED_TRACE(line);
        try
        {
            run(line);
            ADD_FAILURE() << "no error";
        }
        catch (const EInvalidAccess& e)
        {
            EXPECT_EQ(e.field, "alpha");
        }
    }
}

// Names declared at the top of a command stay for the next ones; those declared in braces or as
// loop variables go when their block ends, bringing back what they hid.
TEST_F(ScriptInterp, LocalsLiveByScope)
{
    run("var a = 1; var b = 2");
    run("c = a + b");
    EXPECT_EQ(text("a + b + c"), "6");
    run("{ var inner = 1; var a = 10; a }");
    EXPECT_EQ(interp.locals.count("inner"), 0u);
    EXPECT_EQ(text("a"), "1");
    run("for (i in 0...3) { var t = i; }");
    EXPECT_EQ(interp.locals.count("i"), 0u);
    EXPECT_EQ(interp.locals.count("t"), 0u);
    // An error inside a block still drops its declarations.
    EXPECT_THROW(run("{ var gone = 1; nothing }"), EvalError);
    EXPECT_EQ(interp.locals.count("gone"), 0u);
    // Assigning a registered name rewrites the registration; execute() starts without locals.
    run("add = 3");
    EXPECT_EQ(interp.variables.at("add").toString(), "3");
    interp.execute(*parser.parseString("1"));
    EXPECT_TRUE(interp.locals.empty());
}

// A command cannot hang or exhaust the game: loops and what it makes are bounded.
TEST_F(ScriptInterp, AllowancesStopRunawayCommands)
{
    const std::string stopped = "The command was stopped after 1000000 steps";
    EXPECT_EQ(error("while (true) {}"), stopped);
    EXPECT_EQ(error("for (i in 0...2000) for (j in 0...2000) 1"), stopped);
    // The allowance is per command: the next one starts afresh.
    EXPECT_EQ(text("var n = 0; while (n < 999999) n++; n"), "999999");
    EXPECT_EQ(error("var s = 'x'; while (true) s = s + s"),
              "The command was stopped after making more than 67108864 bytes of values");
    EXPECT_EQ(
        error(
            "var s = 'x'; for (i in 0...10) s = s + s; var a = []; while (true) a[a.length] = s + a.length"),
        "The command was stopped after making more than 67108864 bytes of values");
    // Copies of a String share its text: a million copies of a long one cost nothing extra.
    EXPECT_EQ(error("var s = 'x'; for (i in 0...20) s = s + s; var a = []; while (true) a[a.length] = s"),
              stopped);
    EXPECT_EQ(error("var o = {}; for (i in 0...5000) o['k' + i] = i"),
              "Cannot add the field k4096: a record holds at most 4096 fields");
    // No container may end up inside itself (values never form cycles); checking a write costs
    // steps, so storing a large list again and again is bounded too.
    EXPECT_EQ(error("var a = [1]; a[1] = a"), "Cannot store Array inside itself");
    EXPECT_EQ(error("var o = {}; var p = {q: [o]}; o.p = p"), "Cannot store Record inside itself");
    EXPECT_EQ(text("var a = [1]; var b = [a, a]; var c = [b, b]; c[2] = a; c"),
              "[[[1], [1]], [[1], [1]], [1]]");
    EXPECT_EQ(error("var big = []; for (i in 0...1000) big[i] = [i]; var o = {}; while (true) o.x = big"),
              stopped);
    // A list that holds the same list many times over still prints in bounded time and length.
    const std::string wide =
        text("var a = [0, 1, 2, 3, 4, 5, 6, 7]; for (d in 0...12) a = [a, a, a, a, a, a, a, a]; a");
    EXPECT_LE(wide.size(), size_t(1 << 20) + 3);
    EXPECT_EQ(wide.substr(wide.size() - 3), "...");
}

// Work under a step's size costs nothing beyond the pass it is in, so ordinary loops keep one step
// a pass; larger work is charged by its size, not refused.
TEST_F(ScriptInterp, WorkIsChargedByItsSize)
{
    interp.maxLoopIterations = 100000;
    EXPECT_EQ(text("var n = 0; var s = 'abc'; var o = {a: 1, b: 2, c: 3}; "
                   "while (n < 99990) { if (s < 'abd' && o.c == 3) n++; } n"),
              "99990");
    EXPECT_EQ(text("var c = 0; for (i in 0...99990) { var t = i; c++; } c"), "99990");
    EXPECT_EQ(text("var c = 0; for (i in 0...99990) var t = c++; c"), "99990");
    // Two Strings of a million characters compared 50 times take half the allowance.
    EXPECT_EQ(text(LONG_AB + "var same = 0; for (i in 0...50) if (a == b) same++; same"), "50");
}

namespace
{
// A chain of `depth` one-element Arrays built by the host, straight into the items (no levels kept).
Value hostChain(int depth)
{
    Value top = Value::array();
    Value cur = top;
    for (int i = 1; i < depth; ++i)
    {
        Value next = Value::array();
        cur.asArray().push_back(next);
        cur = next;
    }
    return top;
}

// The C heap in use by the program, as its allocator counts it.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__) || ZANTHROP_HAS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
} // namespace

// Values nest at most MAX_NESTING deep, however they are grown, and freeing a deep value never
// recurses: a deeper chain used to overflow the stack when it was let go.
TEST_F(ScriptInterp, DeepValuesAreRefusedAndFreedWithoutRecursion)
{
    const std::string refused = "Cannot store this Array: values nest at most 256 deep";
    EXPECT_EQ(error("var a = []; for (i in 0...300000) a = [a];"), refused);
    EXPECT_EQ(error("a = null"), "");
    EXPECT_EQ(error("{ var b = []; for (i in 0...300000) b = [b]; b = null; }"), refused);
    // Grown at the bottom, the chain's top was stored long before it got deep.
    EXPECT_EQ(
        error("var top = []; var cur = top; for (i in 0...300000) { var n = []; cur[0] = n; cur = n; }"),
        refused);
    EXPECT_EQ(error("var r = {}; for (i in 0...300000) r = {next: r}"),
              "Cannot store this Record: values nest at most 256 deep");
    EXPECT_EQ(error("var s = []; for (i in 0...300000) { var t = {}; t.x = s; s = [t]; }"),
              "Cannot store this Record: values nest at most 256 deep");
    // 256 levels are allowed, one more is not; a refused store leaves the target as it was.
    EXPECT_EQ(
        text("var c = []; for (i in 0...255) c = [c]; var d = 0; var e = c; while (e.length > 0) { e = e[0]; "
             "d++; } d"),
        "255");
    EXPECT_EQ(error("var w = [c]"), refused);
    EXPECT_EQ(error("var holder = []; holder[0] = c"), refused);
    EXPECT_EQ(text("holder.length"), "0");
    // A value shared many times over is as deep as its longest path.
    EXPECT_EQ(text("var m = [1]; for (k in 0...200) m = [m, m]; var o = {a: m}; o.a.length"), "2");

    // Deep values the host made are freed without recursion too: dropped, or kept in the locals
    // until the interpreter itself goes.
    hostChain(300000);
    {
        Interp kept;
        kept.locals["deep"] = hostChain(300000);
        Value record = Value::record({{"inner", hostChain(300000)}});
        kept.locals["record"] = record;
    }
    // Shared parts are freed once, when their last holder goes.
    Value shared = hostChain(300000);
    Value twice = Value::array({shared, shared});
    twice = Value();
    EXPECT_EQ(shared.asArray().size(), 1u);
}

// The allowance counts what values take from the heap, so a command that fills it leaves no more
// than the allowance in use.
TEST_F(ScriptInterp, AllowanceBoundsTheHeapInUse)
{
    interp.maxAllocation = size_t(8) << 20;
    const std::string stopped = "The command was stopped after making more than 8388608 bytes of values";
    for (const char* fill : {"[keep.length]", "{k: keep.length}", "'k' + keep.length", "[[], {}]"})
    {
        SCOPED_TRACE(fill);
        interp.locals.clear();
        const size_t before = heapInUse();
        EXPECT_EQ(error(std::string("var keep = []; while (true) keep[keep.length] = ") + fill), stopped);
        const size_t kept = heapInUse() - before;
        EXPECT_LE(kept, interp.maxAllocation);
        EXPECT_GE(kept, interp.maxAllocation / 2);
    }
}
