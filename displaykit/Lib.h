#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{

class MovieClip;

// Process-wide services of the display layer.
class Lib
{
public:
    using Clock = std::function<int32_t()>;
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The stage's top container, set by the start-up once the stage exists.
    static std::shared_ptr<MovieClip> current;

    // Milliseconds since the program started, from the replaceable clock.
    static int32_t getTimer();
    // Replaces the clock and returns the previous one; an empty function restores the real clock.
    static Clock setClock(Clock clock);

    // Opens an http or https address in the user's browser. Anything else is refused with a trace;
    // the address goes to the opener as one argument, never through a shell. The target is
    // accepted for compatibility: a browser decides where it opens pages.
    static bool getURL(const std::string& url, const std::string& target = "_blank");
    // Replaces the program launcher (tests); an empty function restores the real one.
    static Launcher setLauncher(Launcher launcher);

    // Puts the process-wide services of the platform back as they were at start: no top
    // container, the real clock and launcher, no asset libraries or cached assets, the mixer
    // without device and not driven, no completions waiting, no save slots open. Tests run it
    // around each case.
    static void resetServices();
};

} // namespace displaykit
