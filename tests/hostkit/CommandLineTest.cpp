/*
 * Turns option texts into WindowAttributes through parseArguments and checks both the fields that
 * come out and the lines traced on the way. A test owns the attributes it passes in, so a rejected
 * option shows as a field that kept its earlier value. Where messages matter, a TraceCapture must
 * be in place before the parse, since it collects what is traced while it lives. The table tests
 * take fresh attributes for each case, so nothing carries over from one to the next.
 */
#include "hostkit/CommandLine.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using hostkit::WindowAttributes;

namespace
{

// Diverts the trace function to a list for as long as the object lives. The handler keeps this
// object's address, so an instance must not be copied or moved, and captures must end in the
// reverse order of their start, as each puts back the function it found.
struct TraceCapture
{
    std::vector<std::string> lines;
    rt::TraceFunction previous;
    TraceCapture()
    {
        previous = rt::setTraceFunction([this](const rt::Dynamic& v, const rt::PosInfos*)
                                        { lines.push_back(rt::asText(v)); });
    }
    ~TraceCapture() { rt::setTraceFunction(previous); }
};

} // namespace

TEST(CommandLine, DefaultsMatchTheProjectWindow)
{
    // Nothing is parsed here: these are the values a new object starts with, and the later tests
    // for rejected options count on 800, 600 and 60.
    WindowAttributes a;
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.height, 600);
    EXPECT_EQ(a.frameRate, 60);
    EXPECT_FALSE(a.x.has_value());
    EXPECT_FALSE(a.y.has_value());
    EXPECT_FALSE(a.resizable || a.fullscreen || a.borderless || a.alwaysOnTop || a.allowHighDPI ||
                 a.maximized || a.minimized || a.hidden);
    EXPECT_TRUE(a.context.hardware && a.context.depth && a.context.stencil);
    EXPECT_EQ(a.context.colorDepth, 32);
    EXPECT_EQ(a.context.background, 0x333333);
    EXPECT_FALSE(a.context.vsync);
    EXPECT_EQ(a.context.antialiasing, 0);
    EXPECT_FALSE(a.context.type.has_value());
    EXPECT_TRUE(a.element.is_null());
    EXPECT_TRUE(a.parameters.is_object() && a.parameters.empty());
}

TEST(CommandLine, AppliesWindowAndContextAttributes)
{
    WindowAttributes a;
    // The quotes reach the parser as part of the value, with no shell to strip them: '768' must
    // come out as 768. Numbers may be decimal, signed or hexadecimal.
    hostkit::parseArguments({"--window-width=1024", "--window-height='768'", "--window-title=\"Two words\"",
                             "--window-resizable=true", "--window-vsync=true", "--window-background=0x102030",
                             "--window-x=-5", "--window-type=opengl", "--window-frameRate=30"},
                            a);
    EXPECT_EQ(a.width, 1024);
    EXPECT_EQ(a.height, 768);
    EXPECT_EQ(a.title, "Two words");
    EXPECT_TRUE(a.resizable);
    EXPECT_TRUE(a.context.vsync);
    EXPECT_EQ(a.context.background, 0x102030);
    // An x left unset would be an empty optional, which never equals a number, so this also proves
    // that it was set.
    EXPECT_EQ(a.x, -5);
    EXPECT_EQ(a.context.type, "opengl");
    EXPECT_EQ(a.frameRate, 30);
}

TEST(CommandLine, BooleansAreTrueOnlyForTrue)
{
    struct Case
    {
        // One pair of quotes is taken off before the comparison, and case matters.
        const char* value;
        bool expected;
    } cases[] = {{"true", true}, {"'true'", true}, {"\"true\"", true}, {"TRUE", false},
                 {"1", false},   {"yes", false},   {"", false},        {"false", false}};
    for (const Case& c : cases)
    {
        WindowAttributes a;
        // Starts from the opposite of the expected result, so a parse that leaves the field alone
        // fails: for "yes" it begins as true and must become false.
        a.fullscreen = !c.expected;
        hostkit::parseArguments({std::string("--window-fullscreen=") + c.value}, a);
        EXPECT_EQ(a.fullscreen, c.expected) << c.value;
    }
}

// Every argument the program skips, or takes in a way the player may not expect, gets one line
// that names it and says why.
TEST(CommandLine, SkippedOptionsAreTracedOnceEachAndChangeNothing)
{
    struct Case
    {
        const char* argument;
        // A fragment that the traced line must contain, not the whole line.
        const char* why;
    };
    // A number must be valid as a whole: 12px is not read as 12, and 99999999999 does not fit in
    // 32 bits. A zero width reads as a number but is refused as well.
    const Case cases[] = {
        {"--window-width=abc", "is not a valid width"},
        {"--window-height=12px", "is not a valid height"},
        {"--window-width=0", "is not a valid width"},
        {"--window-frameRate=99999999999", "is not a valid frameRate"},
        {"--window-x=", "is not a valid x"},
        {"--window-colour=red", "there is no window attribute named colour"},
        {"--window-width", "is not of the form --window-<attribute>=<value>"},
        {"--window-=5", "is not of the form --window-<attribute>=<value>"},
        {"--bogus", "the program takes only window options"},
        {"--other=1", "the program takes only window options"},
        {"plain", "the program takes only window options"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.argument);
        TraceCapture trace;
        WindowAttributes a;
        hostkit::parseArguments({c.argument}, a);
        // The same fields are checked for every case, so an option that spilled into a
        // neighbouring field would show too.
        EXPECT_EQ(a.width, 800);
        EXPECT_EQ(a.height, 600);
        EXPECT_EQ(a.frameRate, 60);
        EXPECT_FALSE(a.x.has_value());
        // Must stop the test on failure, because lines[0] is read next.
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_NE(trace.lines[0].find(c.argument), std::string::npos) << trace.lines[0];
        EXPECT_NE(trace.lines[0].find(c.why), std::string::npos) << trace.lines[0];
    }
}

// A boolean other than "true" still means off, as always, but no longer silently.
TEST(CommandLine, BooleanNeitherTrueNorFalseIsOffAndSaysSo)
{
    const char* silent[] = {"--window-hardware=true", "--window-hardware=false", "--window-hardware='false'"};
    for (const char* argument : silent)
    {
        TraceCapture trace;
        WindowAttributes a;
        hostkit::parseArguments({argument}, a);
        EXPECT_TRUE(trace.lines.empty()) << argument;
    }
    // The captures made in the loop are gone by now, so this one takes over from the original
    // function.
    TraceCapture trace;
    WindowAttributes a;
    // The odd boolean does not end the parse: the width after it still applies, and adds no line
    // of its own.
    hostkit::parseArguments({"--window-hardware=maybe", "--window-width=640"}, a);
    EXPECT_FALSE(a.context.hardware);
    EXPECT_EQ(a.width, 640);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("--window-hardware=maybe"), std::string::npos) << trace.lines[0];
    EXPECT_NE(trace.lines[0].find("hardware is off"), std::string::npos) << trace.lines[0];
    // Every boolean attribute is known as one.
    for (const char* name : {"resizable", "fullscreen", "borderless", "alwaysOnTop", "allowHighDPI",
                             "maximized", "minimized", "hidden", "hardware", "depth", "stencil", "vsync"})
    {
        WindowAttributes b;
        EXPECT_TRUE(WindowAttributes::isBooleanAttribute(name)) << name;
        // True here means that the name was recognised, even though the value is neither true nor
        // false.
        EXPECT_TRUE(b.setFromText(name, "bogus")) << name;
    }
    EXPECT_FALSE(WindowAttributes::isBooleanAttribute("width"));
}

TEST(CommandLine, NumbersTakeOneSignThenDigits)
{
    struct Case
    {
        const char* option;
        // Empty when the option must be rejected.
        std::optional<int32_t> x;
    };
    // The sign comes before any 0x: -0x10 is a minus, then hexadecimal 10, giving -16, while
    // 0x-800 is refused. The range is not symmetric: 2147483648 fits only with a minus sign.
    const Case cases[] = {
        {"--window-x=--800", std::nullopt},
        {"--window-x=+-800", std::nullopt},
        {"--window-x=-+800", std::nullopt},
        {"--window-x=0x-800", std::nullopt},
        {"--window-x=0x+800", std::nullopt},
        {"--window-x=-0x-800", std::nullopt},
        {"--window-x=-2147483648", INT32_MIN},
        {"--window-x=2147483648", std::nullopt},
        {"--window-x=+0x10", 16},
        {"--window-x=-0x10", -16},
        {"--window-x=-800", -800},
    };
    for (const Case& c : cases)
    {
        TraceCapture trace;
        WindowAttributes a;
        hostkit::parseArguments({c.option}, a);
        EXPECT_EQ(a.x, c.x) << c.option;
        // Tests whether a value is expected, not whether it is nonzero: a rejected option traces
        // one line, an accepted one none.
        EXPECT_EQ(trace.lines.size(), c.x ? 0u : 1u) << c.option;
    }
    WindowAttributes a;
    hostkit::parseArguments({"--window-width=--800", "--window-height=+-600"}, a);
    EXPECT_EQ(a.width, 800); // the defaults stay
    EXPECT_EQ(a.height, 600);
}

TEST(CommandLine, ReadsMainsArgumentVector)
{
    WindowAttributes a;
    // Writable arrays, since main's argv points to non-const char. The count of 2 includes the
    // program name, and the null at the end follows main's convention.
    char program[] = "zanthrop", width[] = "--window-width=640";
    char* argv[] = {program, width, nullptr};
    hostkit::parseArguments(2, argv, a);
    EXPECT_EQ(a.width, 640);
}
