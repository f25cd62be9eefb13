/*
 * Fills in the look and behaviour of log entries, and creates and drops the five shared styles,
 * which are null outside the span between those two calls.
 */
#include "pxl/system/debug/log/LogStyle.h"

namespace pxl
{

LogStyle::LogStyle(std::optional<std::string> prefix, std::optional<std::string> color, int32_t size,
                   bool bold, bool italic, bool underlined, std::optional<std::string> errorSound,
                   bool openConsole, std::function<void()> callbackFunction)
    : prefix(prefix.value_or("")), color(color.value_or("FFFFFF")), size(size), bold(bold), italic(italic),
      underlined(underlined), errorSound(std::move(errorSound)), openConsole(openConsole),
      callbackFunction(std::move(callbackFunction))
{
}

// A second call makes new objects; whoever still holds an earlier style keeps that one, with its
// changes.
void LogStyle::initStyles()
{
    NORMAL = std::make_shared<LogStyle>();
    WARNING =
        std::make_shared<LogStyle>("[WARNING] ", "D9F85C", 12, false, false, false, "pxl/sounds/beep", true);
    ERROR =
        std::make_shared<LogStyle>("[ERROR] ", "FF8888", 12, false, false, false, "pxl/sounds/beep", true);
    // Size 12, no sound and no console opening come from the defaults.
    NOTICE = std::make_shared<LogStyle>("[NOTICE] ", "5CF878");
    CONSOLE = std::make_shared<LogStyle>("> ", "5A96FA");
}

void LogStyle::releaseStyles()
{
    NORMAL = WARNING = ERROR = NOTICE = CONSOLE = nullptr;
}

} // namespace pxl
