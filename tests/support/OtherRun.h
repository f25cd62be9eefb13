#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{

// Another run of the game, in a child process: body runs there, and pause() hands control to the
// test until it calls resume(). The body's result is the child's exit code.
class OtherRun
{
public:
    explicit OtherRun(const std::function<int(OtherRun&)>& body)
    {
        if (pipe(up_) != 0 || pipe(down_) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0)
        {
            close(up_[0]);
            close(down_[1]);
            _exit(body(*this));
        }
        close(up_[1]);
        close(down_[0]);
    }
    ~OtherRun() { exitCode(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    // In the child.
    void pause()
    {
        char c = 0;
        if (write(up_[1], &c, 1) != 1 || read(down_[0], &c, 1) != 1)
            _exit(90);
    }
    // In the test: whether the child paused (false when it ended instead).
    bool paused()
    {
        char c = 0;
        return read(up_[0], &c, 1) == 1;
    }
    void resume()
    {
        char c = 0;
        ASSERT_EQ(write(down_[1], &c, 1), 1);
    }
    // Lets the child run to its end; its exit code, -1 when it did not exit.
    int exitCode()
    {
        if (pid_ <= 0)
            return code_;
        close(down_[1]);
        int status = 0;
        waitpid(pid_, &status, 0);
        close(up_[0]);
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }
    // Ends the child as the system ends a process it kills: nothing of it runs any more.
    void kill()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        exitCode();
    }
    // In the test: whether the child is still there (neither ended nor killed).
    bool running() const { return pid_ > 0; }

    // A line to the other side, for a child that takes its steps from the test: from the test to
    // the child, or from the child to the test.
    void send(const std::string& line)
    {
        const std::string text = line + "\n";
        const int fd = pid_ == 0 ? up_[1] : down_[1];
        if (write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()))
            return;
        if (pid_ == 0)
            _exit(91);
        ADD_FAILURE() << "the other run took no line";
    }
    // The other side's next line; empty once it has closed its end (the test ended the child).
    std::string receive()
    {
        std::string line;
        char c = 0;
        while (read(pid_ == 0 ? down_[0] : up_[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

private:
    pid_t pid_ = -1;
    int up_[2] = {-1, -1};
    int down_[2] = {-1, -1};
    int code_ = -1;
};

// Makes the folder read-only for this process alone, as a disk remounted read-only: a read-only
// bind mount over it in a mount namespace of the process's own. For a child process only (the
// namespace stays the process's); false where the system does not let it (no root, no namespaces).
inline bool mountReadOnly(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
           access(folder.c_str(), W_OK) != 0;
}

// Whether a child process can make the folder read-only here; tests that need it are skipped
// where it cannot.
inline bool canMountReadOnly(const std::string& folder)
{
    OtherRun probe([&](OtherRun&) { return mountReadOnly(folder) ? 0 : 1; });
    return probe.exitCode() == 0;
}

} // namespace testsupport
