/*
 * Checks the log styles shared by the debugger: their values after boot, the constructor's
 * defaults, and their life across a reset. The shared styles are static pointers, null after a
 * reset and filled by the boot, so a test may read through them only once the fixture has booted
 * the engine.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/system/debug/log/LogStyle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pxl;

namespace
{

// A comparable copy of a style, so one equality check covers all its fields at once.
struct Fields
{
    std::string prefix, color;
    int32_t size;
    bool bold, italic, underlined;
    std::optional<std::string> errorSound;
    bool openConsole;
    // The callback is reduced to whether one is set, because its presence is all the expected rows
    // can state.
    bool hasCallback;
    bool operator==(const Fields&) const = default;
};

Fields fieldsOf(const LogStyle& s)
{
    return {s.prefix,     s.color,       s.size,
            s.bold,       s.italic,      s.underlined,
            s.errorSound, s.openConsole, bool(s.callbackFunction)};
}

class LogStyleTest : public testsupport::EngineTest
{
};

TEST_F(LogStyleTest, TheFiveSharedStylesExistAfterBoot)
{
    const std::optional<std::string> beep = "pxl/sounds/beep";
    struct Case
    {
        // Refers to the static pointer itself, so the row is bound to whatever style the boot has
        // put there.
        const std::shared_ptr<LogStyle>& style;
        Fields fields;
    } cases[] = {
        {LogStyle::NORMAL, {"", "FFFFFF", 12, false, false, false, std::nullopt, false, false}},
        {LogStyle::WARNING, {"[WARNING] ", "D9F85C", 12, false, false, false, beep, true, false}},
        {LogStyle::ERROR, {"[ERROR] ", "FF8888", 12, false, false, false, beep, true, false}},
        {LogStyle::NOTICE, {"[NOTICE] ", "5CF878", 12, false, false, false, std::nullopt, false, false}},
        {LogStyle::CONSOLE, {"> ", "5A96FA", 12, false, false, false, std::nullopt, false, false}},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.style, nullptr);
        EXPECT_EQ(fieldsOf(*c.style), c.fields) << c.fields.prefix;
    }
    // A style built without arguments equals NORMAL in value, though it is a separate object.
    EXPECT_EQ(fieldsOf(LogStyle()), fieldsOf(*LogStyle::NORMAL));
}

TEST_F(LogStyleTest, NoneForPrefixAndColourTakesTheDefaults)
{
    LogStyle style(std::nullopt, std::nullopt, 20, true, true, true, std::nullopt, true, [] {});
    EXPECT_EQ(style.prefix, "");
    EXPECT_EQ(style.color, "FFFFFF");
    EXPECT_EQ(style.size, 20);
    EXPECT_TRUE(style.bold && style.italic && style.underlined && style.openConsole);
    EXPECT_TRUE(bool(style.callbackFunction));
}

TEST_F(LogStyleTest, SharedStylesAreMutableAndRebuiltByTheNextBoot)
{
    LogStyle::WARNING->prefix = "!";
    std::shared_ptr<LogStyle> held = LogStyle::WARNING;
    EXPECT_EQ(held->prefix, "!"); // one record for every user
    // The held pointer keeps the old style alive, while the static one is cleared and later points
    // to a new style with the original prefix.
    testsupport::resetGlobalServices();
    EXPECT_EQ(LogStyle::WARNING, nullptr);
    PxG::boot();
    EXPECT_EQ(LogStyle::WARNING->prefix, "[WARNING] ");
}

} // namespace
