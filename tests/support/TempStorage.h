#pragma once
#include "hostkit/StorageDirectory.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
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
