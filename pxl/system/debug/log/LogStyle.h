#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pxl
{

// How one kind of log entry is presented: prefix, colour ("RRGGBB"), font, the sound that goes with
// it (an asset path without extension), whether it opens the console, and an optional callback.
// The five shared styles are plain mutable records: changing a field of WARNING changes it for
// every later user.
class LogStyle
{
public:
    static inline std::shared_ptr<LogStyle> NORMAL;
    static inline std::shared_ptr<LogStyle> WARNING;
    static inline std::shared_ptr<LogStyle> ERROR;
    static inline std::shared_ptr<LogStyle> NOTICE;
    static inline std::shared_ptr<LogStyle> CONSOLE;

    std::string prefix;
    std::string color;
    int32_t size;
    bool bold;
    bool italic;
    bool underlined;
    std::optional<std::string> errorSound;
    bool openConsole;
    std::function<void()> callbackFunction;

    // A prefix or colour given as none takes the empty prefix and white.
    LogStyle(std::optional<std::string> prefix = "", std::optional<std::string> color = "FFFFFF",
             int32_t size = 12, bool bold = false, bool italic = false, bool underlined = false,
             std::optional<std::string> errorSound = std::nullopt, bool openConsole = false,
             std::function<void()> callbackFunction = nullptr);

    // Builds the five shared styles afresh (at boot).
    static void initStyles();
    // Drops them (at shutdown).
    static void releaseStyles();
};

} // namespace pxl
