/*
 * Supplies a millisecond timer and opens web addresses through two replaceable functions, one that
 * reads the time and one that starts a program. Both live in function-local statics, so getTimer
 * and getURL use whatever was last set, and the real versions until then. getURL checks the
 * address before the launcher sees it. resetServices puts both defaults back, drops the current
 * clip and resets assets, shared objects and sound.
 */
#include "displaykit/Lib.h"

#include "displaykit/display/Sprite.h"
#include "displaykit/media/Sound.h"
#include "displaykit/media/SoundChannel.h"
#include "displaykit/media/SoundMixer.h"
#include "displaykit/net/SharedObject.h"
#include "displaykit/utils/Assets.h"
#include "runtime/Trace.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

extern char** environ;

namespace displaykit
{

std::shared_ptr<MovieClip> Lib::current;

namespace
{

int32_t realClock()
{
    // Set on the first call, so time counts from the first reading, which is 0, and not from
    // program start.
    static const auto start = std::chrono::steady_clock::now();
    return int32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

bool spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach(); // reap without blocking the game
    return true;
}

Lib::Clock& clock()
{
    static Lib::Clock c = realClock;
    return c;
}

Lib::Launcher& launcher()
{
    static Lib::Launcher l = spawn;
    return l;
}

bool isWebAddress(const std::string& url)
{
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const size_t hostStart = url.find("://") + 3;
    const bool hasHost = scheme && hostStart < url.size() && url[hostStart] != '/';
    const bool clean =
        std::none_of(url.begin(), url.end(),
                     [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
    return hasHost && clean;
}

} // namespace

int32_t Lib::getTimer()
{
    return clock()();
}

Lib::Clock Lib::setClock(Clock c)
{
    Clock previous = clock();
    // An empty clock selects realClock, so getTimer has a function to call.
    clock() = c ? std::move(c) : Clock(realClock);
    return previous;
}

bool Lib::getURL(const std::string& url, const std::string&)
{
    if (!isWebAddress(url))
    {
        rt::trace("Refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // Success means the launcher reported a start, not that a page opened.
    if (!launcher()({"xdg-open", url}))
    {
        rt::trace("Could not open \"" + url + "\"");
        return false;
    }
    return true;
}

Lib::Launcher Lib::setLauncher(Launcher l)
{
    Launcher previous = launcher();
    launcher() = l ? std::move(l) : Launcher(spawn);
    return previous;
}

void Lib::resetServices()
{
    current = nullptr;
    setClock(nullptr);
    setLauncher(nullptr);
    Assets::reset();
    SharedObject::closeAll();
    SoundMixer& mixer = SoundMixer::instance();
    mixer.closeDevice();
    mixer.setDriven(false);
    mixer.takeCompleted();
    SoundChannel::deliverCompletions();
    Sound::resetStreams();
}

} // namespace displaykit
