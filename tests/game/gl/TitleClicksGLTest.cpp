// The game program itself, drawing with GL on the X display, clicked through its title screen with
// real X pointer events. What it shows is read back from the display and compared with the
// pictures the screens are made of.
#include "support/Png.h"

#include "hostkit/EmbeddedAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testsupport::Picture;

namespace
{

using Clock = std::chrono::steady_clock;

// Output of a shell command, and whether it exited with 0.
struct Output
{
    bool ok = false;
    std::string text;
};

Output shell(const std::string& command)
{
    Output out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.text.append(buffer, n);
    out.ok = pclose(pipe) == 0;
    return out;
}

bool onPath(const std::string& tool)
{
    return shell("command -v " + tool).ok;
}

Picture asset(const char* id)
{
    const hostkit::EmbeddedAsset* found = hostkit::findEmbeddedAsset(id);
    EXPECT_TRUE(found) << id;
    auto picture = found ? testsupport::decodePicture(*found) : std::nullopt;
    EXPECT_TRUE(picture) << id;
    return picture ? *picture : Picture{};
}

// The game program as a child process with a private save folder; killed if still running when
// the test ends.
class GameProcess
{
public:
    // With arguments, for example "--window-hardware=false" to draw by blitting; childSetUp runs
    // in the child just before the program starts (to change its environment).
    explicit GameProcess(const std::string& dataHome, std::vector<std::string> arguments = {},
                         const std::function<void()>& childSetUp = {})
    {
        log_ = dataHome + "/game.log";
        pid_ = fork();
        if (pid_ == 0)
        {
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("SDL_VIDEODRIVER");
            const int fd = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0)
            {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            if (childSetUp)
                childSetUp();
            std::vector<char*> argv{const_cast<char*>(ZANTHROP_GAME_BINARY)};
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(ZANTHROP_GAME_BINARY, argv.data());
            _exit(127);
        }
    }
    ~GameProcess()
    {
        if (pid_ > 0 && !exited_)
        {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running()
    {
        if (exited_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
        {
            exited_ = true;
            status_ = status;
        }
        return !exited_;
    }
    // Asks the program to end as closing its window would, and waits for it; the exit status, or
    // nothing when it did not end in time.
    std::optional<int> terminate(std::chrono::seconds limit)
    {
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + limit;
        while (running() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!exited_)
            return std::nullopt;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }
    std::string log() const
    {
        FILE* f = fopen(log_.c_str(), "r");
        std::string text;
        if (!f)
            return text;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
        return text;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
    std::string log_;
};

class TitleClicks : public ::testing::Test
{
protected:
    static constexpr int ZOOM = 5; // an 800 by 600 window for the 160 by 120 game

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: this test runs under xvfb-run";
        for (const char* tool : {"xdotool", "import"})
            ASSERT_TRUE(onPath(tool)) << tool << " is missing (scripts/setup-deps.sh installs it)";
        std::string pattern = (std::filesystem::temp_directory_path() / "zanthrop-gl-XXXXXX").string();
        dataHome = mkdtemp(pattern.data());
        title = asset("assets/images/title.png");
        story = asset("assets/images/story.png");
        exitButton = asset("assets/images/exit_button.png");
        playButton = asset("assets/images/play_button.png");
        pauseButton = asset("assets/images/pause_button.png");
        lich = asset("assets/images/lich_lord.png");
    }
    void TearDown() override
    {
        if (!dataHome.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(dataHome, ignored);
        }
    }

    // The game's window on the display: its id and where its top-left corner is.
    bool findWindow(GameProcess& game)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline && game.running())
        {
            const Output found = shell("xdotool search --name '^Zanthrop$'");
            if (found.ok && !found.text.empty())
            {
                window = found.text.substr(0, found.text.find('\n'));
                const Output geometry = shell("xdotool getwindowgeometry --shell " + window);
                int x = -1, y = -1, w = 0, h = 0;
                for (const char* line = geometry.text.c_str(); *line;)
                {
                    std::sscanf(line, "X=%d", &x);
                    std::sscanf(line, "Y=%d", &y);
                    std::sscanf(line, "WIDTH=%d", &w);
                    std::sscanf(line, "HEIGHT=%d", &h);
                    const char* next = std::strchr(line, '\n');
                    line = next ? next + 1 : line + std::strlen(line);
                }
                if (w == 800 && h == 600 && x >= 0 && y >= 0)
                {
                    left = x;
                    top = y;
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // What the window shows now, read from the display.
    std::optional<Picture> screen()
    {
        const std::string file = dataHome + "/screen.png";
        const std::string crop = "800x600+" + std::to_string(left) + "+" + std::to_string(top);
        if (!shell("import -window root -crop " + crop + " +repage png:" + file).ok)
            return std::nullopt;
        FILE* f = fopen(file.c_str(), "rb");
        if (!f)
            return std::nullopt;
        std::string bytes;
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
        auto picture = testsupport::decodePicture(bytes);
        if (!picture || picture->width != 800 || picture->height != 600)
            return std::nullopt;
        return picture;
    }

    // The share of the opaque pixels of the picture's part (sx, sy, w, h) drawn at game pixel
    // (gx, gy) that the screen shows in their colours. Each game pixel is read at its centre.
    static double shows(const Picture& shot, const Picture& picture, int sx, int sy, int w, int h, int gx,
                        int gy)
    {
        int compared = 0, same = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const uint32_t want = picture.at(sx + x, sy + y);
                const int px = (gx + x) * ZOOM + ZOOM / 2, py = (gy + y) * ZOOM + ZOOM / 2;
                if ((want >> 24) != 0xFF || px < 0 || py < 0 || px >= shot.width || py >= shot.height)
                    continue;
                ++compared;
                const uint32_t got = shot.at(px, py);
                bool close = true;
                for (int shift : {16, 8, 0})
                    close = close && std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= 8;
                same += close;
            }
        return compared ? double(same) / compared : 0;
    }

    // The title picture, panned to its rest, between the name and the buttons, and the Play button.
    bool isTitle(const Picture& shot) const
    {
        return shows(shot, title, 27, 43, 160, 60, 0, 40) > 0.95 &&
               shows(shot, playButton, 0, 0, 24, 12, 2, 106) > 0.95;
    }
    // The top of the story picture.
    bool isHelp(const Picture& shot) const { return shows(shot, story, 16, 14, 110, 90, 16, 14) > 0.95; }
    // The credits' exit button in its normal look, with no title picture behind it.
    bool isCredits(const Picture& shot) const
    {
        return shows(shot, exitButton, 0, 0, 36, 12, 122, 106) > 0.95 && !isTitle(shot);
    }

    // The game's pause button and the lich beside the board.
    bool isPlay(const Picture& shot) const
    {
        return shows(shot, pauseButton, 0, 0, 10, 12, 148, 106) > 0.95 &&
               shows(shot, lich, 0, 0, lich.width, lich.height, 8, 18) > 0.95;
    }

    // Polls the display until the check holds on two pictures in a row (so a fade has ended).
    bool await(const std::function<bool(const Picture&)>& check, GameProcess& game, int seconds = 20)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        int inARow = 0;
        while (Clock::now() < deadline && game.running())
        {
            auto shot = screen();
            inARow = shot && check(*shot) ? inARow + 1 : 0;
            if (inARow == 2)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // A left click at a game pixel with real pointer events, held over a few frames, then the
    // pointer off every button.
    void click(int gameX, int gameY)
    {
        pointAt(gameX, gameY);
        ASSERT_TRUE(shell("xdotool mousedown 1").ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(shell("xdotool mouseup 1").ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        park();
    }
    // The same as one quick tap: press and release back to back, as a touchpad's tap gives, so
    // both usually reach the game between two of its frames.
    void tap(int gameX, int gameY)
    {
        pointAt(gameX, gameY);
        ASSERT_TRUE(shell("xdotool click 1").ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        park();
    }
    void pointAt(int gameX, int gameY)
    {
        const std::string at = std::to_string(left + gameX * ZOOM + ZOOM / 2) + " " +
                               std::to_string(top + gameY * ZOOM + ZOOM / 2);
        ASSERT_TRUE(shell("xdotool mousemove --sync " + at).ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a frame sees the pointer over it
    }
    void park()
    {
        const std::string away = std::to_string(left + 80 * ZOOM) + " " + std::to_string(top + 70 * ZOOM);
        ASSERT_TRUE(shell("xdotool mousemove --sync " + away).ok);
    }

    std::string dataHome;
    std::string window;
    int left = 0, top = 0;
    Picture title, story, exitButton, playButton, pauseButton, lich;
};

} // namespace

TEST_F(TitleClicks, HelpCreditsAndPlayFromTheTitle)
{
    GameProcess game(dataHome);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(findWindow(game)) << "no game window\n" << game.log();
    park();
    auto titleShown = [this](const Picture& p) { return isTitle(p); };
    auto helpShown = [this](const Picture& p) { return isHelp(p); };
    auto creditsShown = [this](const Picture& p) { return isCredits(p); };
    ASSERT_TRUE(await(titleShown, game, 60)) << "the title never came\n" << game.log();

    click(28 + 5, 106 + 6); // help: the question mark
    ASSERT_TRUE(await(helpShown, game)) << "no help after its button";
    click(2 + 4, 2 + 4); // the help's close button
    ASSERT_TRUE(await(titleShown, game)) << "no title after leaving the help";

    click(121 + 18, 106 + 6); // credits
    ASSERT_TRUE(await(creditsShown, game)) << "no credits after their button";
    click(122 + 18, 106 + 6); // the credits' exit
    ASSERT_TRUE(await(titleShown, game)) << "no title after leaving the credits";

    // On a first run Play opens the tutorial; leaving it starts a game and records it as seen.
    click(2 + 12, 106 + 6);
    ASSERT_TRUE(await(helpShown, game)) << "no tutorial after Play";
    click(2 + 4, 2 + 4);
    ASSERT_TRUE(await([this](const Picture& p) { return isPlay(p); }, game)) << "no game after the tutorial";

    ASSERT_TRUE(game.running()) << game.log();
    EXPECT_EQ(game.terminate(std::chrono::seconds(10)), 0) << game.log();
    std::FILE* slot = std::fopen((dataHome + "/Quorvane/Zanthrop/Zanthrop-userData.sol").c_str(), "rb");
    ASSERT_TRUE(slot) << "the game's save slot was not written";
    char buffer[512] = {};
    std::fread(buffer, 1, sizeof buffer - 1, slot);
    std::fclose(slot);
    EXPECT_NE(std::string(buffer).find("y7:seenTutt"), std::string::npos) << buffer;
}

// Quick taps work the title's buttons as held clicks do, in both render methods.
TEST_F(TitleClicks, QuickTapsWorkTheButtonsInBothMethods)
{
    for (const char* argument : {"", "--window-hardware=false"})
    {
        SCOPED_TRACE(*argument ? argument : "GL tiles");
        GameProcess game(dataHome,
                         *argument ? std::vector<std::string>{argument} : std::vector<std::string>{});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(findWindow(game)) << "no game window\n" << game.log();
        park();
        auto titleShown = [this](const Picture& p) { return isTitle(p); };
        ASSERT_TRUE(await(titleShown, game, 60)) << "the title never came\n" << game.log();

        tap(121 + 18, 106 + 6); // credits
        ASSERT_TRUE(await([this](const Picture& p) { return isCredits(p); }, game))
            << "no credits after a tap";
        tap(122 + 18, 106 + 6); // the credits' exit
        ASSERT_TRUE(await(titleShown, game)) << "no title after a tap on the credits' exit";
        tap(28 + 5, 106 + 6); // help
        ASSERT_TRUE(await([this](const Picture& p) { return isHelp(p); }, game)) << "no help after a tap";
        tap(2 + 4, 2 + 4); // the help's close button
        ASSERT_TRUE(await(titleShown, game)) << "no title after a tap on the help's close button";

        ASSERT_TRUE(game.running()) << game.log();
        EXPECT_EQ(game.terminate(std::chrono::seconds(10)), 0) << game.log();
        // Wait for the window to go, so the next run's window is the one found.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline && shell("xdotool search --name '^Zanthrop$'").ok)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// What the player reads when the program is started wrongly: every argument it skips is named
// once, and a display that does not answer is said once, however often it is tried.
TEST_F(TitleClicks, TheProgramSaysWhatItIgnoresAndWhyItCannotStart)
{
    {
        GameProcess game(dataHome, {"--bogus", "stray", "--window-hardware=maybe"});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(findWindow(game)) << "no game window\n" << game.log();
        EXPECT_EQ(game.terminate(std::chrono::seconds(10)), 0) << game.log();
        const std::string log = game.log();
        for (const char* named : {"Ignoring argument --bogus:", "Ignoring argument stray:",
                                  "Window option --window-hardware=maybe:"})
            EXPECT_NE(log.find(named), std::string::npos) << named << "\n" << log;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline && shell("xdotool search --name '^Zanthrop$'").ok)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    GameProcess game(dataHome, {},
                     []
                     {
                         setenv("DISPLAY", ":198", 1);
                         unsetenv("WAYLAND_DISPLAY");
                         unsetenv("XDG_RUNTIME_DIR");
                     });
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (game.running() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(game.running());
    const std::string log = game.log();
    EXPECT_NE(log.find("could not start: No display was found (DISPLAY=:198 could not be opened"),
              std::string::npos)
        << log;
    std::map<std::string, int> lines;
    size_t start = 0;
    for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_EQ(++lines[log.substr(start, end - start)], 1) << log.substr(start, end - start);
}
