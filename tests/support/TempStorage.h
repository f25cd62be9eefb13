#pragma once
#include "hostkit/StorageDirectory.h"
#include "runtime/Trace.h"
#include "support/OtherRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testsupport
{

// A private application storage folder for one test, removed afterwards, and the trace lines
// written meanwhile.
class TempStorage
{
public:
    TempStorage()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zanthrop-slots-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        hostkit::StorageDirectory::setApplicationIdentity("TestCompany", "TestGame");
        previous_ = rt::setTraceFunction(
            [this](const rt::Dynamic& value, const rt::PosInfos*)
            {
                std::lock_guard guard(lock_);
                traces_.push_back(rt::asText(value));
            });
    }

    ~TempStorage()
    {
        rt::setTraceFunction(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    const std::string& root() const { return root_; }
    // The storage folder without a trailing "/".
    std::string folder() const { return root_ + "/TestCompany/TestGame"; }

    std::vector<std::string> traces()
    {
        std::lock_guard guard(lock_);
        return traces_;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void writeFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The files that the slot of that file moved aside, in order of name.
    static std::vector<std::string> movedAside(const std::string& slotFile)
    {
        namespace fs = std::filesystem;
        std::vector<std::string> found;
        const std::string prefix = fs::path(slotFile).filename().string() + ".unread-";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(fs::path(slotFile).parent_path(), error))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // Runs body in a child process as an account that may not read the file, as one that a run
    // under another account (sudo, say) left in this account's folder: as root, which reads
    // everything, the file stays root's with mode 0600 and the child takes another account, which
    // owns the rest of the storage; otherwise the file's mode becomes 0. The child's exit status:
    // what body returns, 60 when the account cannot be taken, 61 when the file is still readable,
    // -1 when the child did not exit.
    template <typename Body> int asAnotherAccount(const std::string& unreadable, Body body) const
    {
        constexpr uid_t kNobody = 65534;
        const bool asRoot = geteuid() == 0;
        chmod(unreadable.c_str(), asRoot ? 0600 : 0);
        if (asRoot)
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
                if (entry.path() != unreadable && lchown(entry.path().c_str(), kNobody, kNobody) != 0)
                    return -1;
            if (lchown(root_.c_str(), kNobody, kNobody) != 0)
                return -1;
        }
        OtherRun child(
            [&](OtherRun&)
            {
                if (asRoot && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                    return 60;
                if (access(unreadable.c_str(), R_OK) == 0)
                    return 61;
                return body();
            });
        return child.exitCode();
    }

    static unsigned modeOf(const std::string& path)
    {
        struct stat info = {};
        stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

private:
    std::string root_;
    rt::TraceFunction previous_;
    std::mutex lock_;
    std::vector<std::string> traces_;
};

} // namespace testsupport
