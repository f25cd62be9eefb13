// The game as it ships (embedded assets, the program's own arguments), with the moments its frames
// reach the screen noted and its resident memory read at the title and through a played game.
//
// Every present of the window (a GL buffer swap or a software surface update) and every turn of
// the main loop (its event poll) pass through this file: the program is linked with those SDL calls
// wrapped. Times are milliseconds since the
// CLOCK_MONOTONIC instant given in STARTUP_EXEC_NS, which the launcher takes just before it starts
// the program (bench/startup/run.py); without it, since main.
//
// Usage: bench_startup [--play] [game arguments...]
//   Without --play the program ends two seconds after the title accepts clicks; with it, PLAY is
//   clicked (the tutorial counted as seen) and a player makes matching moves, answers the first
//   spell choice with the meteors, and the program ends five seconds after the spell or after
//   ninety seconds of play, whichever comes first.
// Output: one "key value" line per figure, then the largest mappings at the title and at the
// moment of the highest resident memory in play.
#include "source/ApplicationMain.h"
#include "source/Globals.h"
#include "source/PlayState.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"
#include "source/TitleState.h"
#include "support/SdlInput.h"
#include "support/TestPlayer.h"

#include "hostkit/Application.h"
#include "hostkit/Window.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/media/Sound.h"
#include "displaykit/utils/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C"
{
    void __real_SDL_GL_SwapWindow(SDL_Window* window);
    int __real_SDL_UpdateWindowSurface(SDL_Window* window);
    int __real_SDL_PollEvent(SDL_Event* event);
}

namespace
{

int64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t startNs = 0;
double sinceStart()
{
    return double(nowNs() - startNs) / 1e6;
}

// Resident kilobytes by what is mapped: the program, each library, the heap, other anonymous memory.
struct Memory
{
    long rssKb = 0;
    long anonKb = 0;
    long fileKb = 0;
    std::vector<std::pair<long, std::string>> byMapping;
    // What the caches hold decoded: pictures (the asset cache's and the engine's graphics, each
    // bitmap once), sounds decoded whole, and sounds read while they play.
    int pictures = 0, sounds = 0, streamedSounds = 0;
    double pictureKb = 0, soundKb = 0;
};

void readHeld(Memory& m)
{
    std::set<const displaykit::BitmapData*> seen;
    auto picture = [&](const std::shared_ptr<displaykit::BitmapData>& b)
    {
        if (!b || b->disposed() || !seen.insert(b.get()).second)
            return;
        ++m.pictures;
        m.pictureKb += double(b->width()) * b->height() * 4 / 1024.0;
    };
    for (const auto& [id, b] : displaykit::Assets::cache.bitmaps())
        picture(b);
    if (pxl::PxG::bitmap && pxl::PxG::bitmap->_cache)
        for (const auto& [key, graphic] : *pxl::PxG::bitmap->_cache)
            if (graphic)
                picture(graphic->bitmap);
    for (const auto& [id, sound] : displaykit::Assets::cache.sounds())
    {
        if (!sound)
            continue;
        if (const auto& pcm = sound->pcm())
        {
            ++m.sounds;
            m.soundKb += double(pcm->samples.size() * sizeof(float)) / 1024.0;
        }
        else
            ++m.streamedSounds;
    }
}

long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return 0;
}

Memory readMemory(bool detailed)
{
    Memory m;
    m.rssKb = statusKb("VmRSS");
    m.anonKb = statusKb("RssAnon");
    m.fileKb = statusKb("RssFile") + statusKb("RssShmem");
    if (!detailed)
        return m;
    std::ifstream in("/proc/self/smaps");
    std::map<std::string, long> sums;
    std::string line, current;
    while (std::getline(in, line))
    {
        // A mapping's header: "start-end perms offset dev inode [path]".
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' '))
        {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, path);
            if (path.empty())
                path = "[anonymous]";
            else if (const size_t slash = path.rfind('/'); slash != std::string::npos)
                path = path.substr(slash + 1);
            current = path;
        }
        else if (line.rfind("Rss:", 0) == 0)
            sums[current] += std::strtol(line.c_str() + 4, nullptr, 10);
    }
    for (const auto& [path, kb] : sums)
        m.byMapping.emplace_back(kb, path);
    std::sort(m.byMapping.rbegin(), m.byMapping.rend());
    readHeld(m);
    return m;
}

void printMemory(const char* moment, const Memory& m)
{
    std::printf("%s_rss_mb %.1f\n%s_anon_mb %.1f\n%s_file_mb %.1f\n", moment, m.rssKb / 1024.0, moment,
                m.anonKb / 1024.0, moment, m.fileKb / 1024.0);
    std::printf("%s_pictures_mb %.1f\n%s_pictures %d\n%s_decoded_sounds_mb %.1f\n%s_decoded_sounds %d\n"
                "%s_streamed_sounds %d\n",
                moment, m.pictureKb / 1024.0, moment, m.pictures, moment, m.soundKb / 1024.0, moment,
                m.sounds, moment, m.streamedSounds);
    for (size_t i = 0; i < m.byMapping.size() && i < 12; ++i)
        std::printf("  %s %8.1f MB  %s\n", moment, m.byMapping[i].first / 1024.0,
                    m.byMapping[i].second.c_str());
}

struct Probe
{
    bool play = false;
    int presents = 0;
    double firstFrame = -1, titleShown = -1, titleReady = -1, playStarted = -1, spellCast = -1;
    double peakAt = -1;
    double lastPresent = 0;
    Memory peak;
    bool done = false;

    void figure(const char* name, double& slot)
    {
        if (slot >= 0)
            return;
        slot = sinceStart();
        std::printf("%s_ms %.1f\n", name, slot);
        std::fflush(stdout);
    }

    void finish()
    {
        done = true;
        if (play)
        {
            std::printf("play_peak_at_ms %.1f\n", peakAt);
            printMemory("play_peak", peak);
        }
        std::fflush(stdout);
        if (hostkit::Application* app = ApplicationMain::application())
            app->exit(0);
    }

    // Input as the window system delivers it, one event a frame: pointer, button down, button up.
    std::vector<SDL_Event> pending;
    void click(double gameX, double gameY)
    {
        const int x = int(gameX * 5 + 2), y = int(gameY * 5 + 2); // 160 by 120 shown five times larger
        for (Uint32 type : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)})
            pending.push_back(testsupport::sdlMouseEvent(type, x, y));
    }
    void pushPending()
    {
        if (pending.empty())
            return;
        SDL_Event e = pending.front();
        pending.erase(pending.begin());
        if (hostkit::Application* app = ApplicationMain::application(); app && app->window())
            e.key.windowID = app->window()->id(); // same place in every event kind
        SDL_PushEvent(&e);
    }

    // Each present of the window: the figures of the start-up.
    void presented()
    {
        if (done)
            return;
        if (++presents == 1)
        {
            std::printf("window_ms %.1f\n", sinceStart());
            return; // the window's first present is its cleared background
        }
        figure("first_frame", firstFrame);
        const double previous = lastPresent;
        lastPresent = sinceStart();
        if (auto title = std::dynamic_pointer_cast<TitleState>(pxl::PxG::get_state()))
        {
            if (titleShown < 0) // the frame that made the title waited for what it loaded
                std::printf("title_load_ms %.1f\n", lastPresent - previous);
            figure("title_shown", titleShown);
            if (title->ready)
                figure("title_interactive", titleReady);
        }
    }

    // Each turn of the main loop (a frame that changes nothing is not presented): input, memory and
    // the moves of the played game.
    void tick()
    {
        if (done)
            return;
        pushPending();
        const auto state = pxl::PxG::get_state();
        if (auto title = std::dynamic_pointer_cast<TitleState>(state))
        {
            if (titleReady < 0 || sinceStart() - titleReady < 2000 || playStarted >= 0)
                return;
            printMemory("title", readMemory(true));
            if (!play)
                return finish();
            playStarted = sinceStart();
            Globals::SeenTut = true;
            title->clickPlay();
            return;
        }
        if (auto game = std::dynamic_pointer_cast<PlayState>(state))
            playMoves(*game);
    }

    void playMoves(PlayState& game)
    {
        const Memory m = readMemory(false);
        if (m.rssKb > peak.rssKb + 256)
        {
            peak = readMemory(true);
            peakAt = sinceStart();
        }
        if (sinceStart() - playStarted > 90000 || (spellCast >= 0 && sinceStart() - spellCast > 5000))
            return finish();
        if (auto choice = std::dynamic_pointer_cast<SpellChoice>(game.subState))
        {
            if (choice->ready && pending.empty())
            {
                const auto& card = choice->cards.at(2); // the meteors
                click(card->get_x() + card->width / 2, card->get_y() + card->width / 2);
                figure("spell_cast", spellCast);
            }
            return;
        }
        const bool idle = game.ready && !game.swapping && !game.castingSpell && !game.changingEnv &&
                          !game.doChangeEnv && !game.subState;
        if (!idle)
            return;
        if (const auto swap = gametest::TestPlayer::choose(gametest::TestPlayer::read(game)))
        {
            const auto [first, second] = gametest::TestPlayer::ids(game, *swap);
            game.trySwap(first, second);
        }
    }
};

Probe probe;

} // namespace

extern "C"
{

    void __wrap_SDL_GL_SwapWindow(SDL_Window* window)
    {
        __real_SDL_GL_SwapWindow(window);
        probe.presented();
    }

    int __wrap_SDL_UpdateWindowSurface(SDL_Window* window)
    {
        const int result = __real_SDL_UpdateWindowSurface(window);
        probe.presented();
        return result;
    }

    // The loop polls until the queue is empty once a turn.
    int __wrap_SDL_PollEvent(SDL_Event* event)
    {
        const int result = __real_SDL_PollEvent(event);
        if (!result)
            probe.tick();
        return result;
    }
}

int main(int argc, char** argv)
{
    const char* exec = std::getenv("STARTUP_EXEC_NS");
    startNs = exec ? std::strtoll(exec, nullptr, 10) : nowNs();
    std::printf("main_ms %.1f\n", sinceStart());
    std::vector<char*> arguments{argv[0]};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--play") == 0)
            probe.play = true;
        else
            arguments.push_back(argv[i]);
    const int code = ApplicationMain::main(int(arguments.size()), arguments.data());
    std::printf("exit_ms %.1f\n", sinceStart());
    return code;
}
