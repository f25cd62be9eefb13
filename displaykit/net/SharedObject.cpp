#include "displaykit/net/SharedObject.h"

#include "displaykit/net/SharedObjectError.h"
#include "displaykit/net/SlotCodec.h"
#include "hostkit/StorageDirectory.h"
#include "runtime/Trace.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace displaykit
{

namespace
{

// Every slot opened in the run, by file: two names for one file share one slot object, so
// their writes cannot overwrite each other. Never destroyed: when the process ends through
// exit() (the window system's connection lost, say), the final flush runs among the static
// destructors and must still find every slot.
std::map<std::string, std::shared_ptr<SharedObject>>& openSlots()
{
    static auto* slots = new std::map<std::string, std::shared_ptr<SharedObject>>();
    return *slots;
}

// The claims this process holds, by slot file: the open lock file of each. A lock belongs to its
// open file, so one slot is claimed through one open file whatever handles come and go.
std::map<std::string, int>& claims()
{
    static auto* held = new std::map<std::string, int>();
    return *held;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::string result;
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size())
        result.append(text, start, at - start).append(to);
    return result.append(text, start);
}

void traceProblem(const std::string& file, const std::string& problem)
{
    rt::trace("SharedObject: " + file + ": " + problem);
}

std::string errnoText(int error)
{
    return std::strerror(error);
}

// Makes every missing folder on the way to the file, private to the user.
bool ensureFolders(const std::string& file, std::string& problem)
{
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
    {
        if (file[slash - 1] == '/')
            continue;
        const std::string folder = file.substr(0, slash);
        struct stat info = {};
        if (stat(folder.c_str(), &info) == 0)
        {
            if (S_ISDIR(info.st_mode))
                continue;
            problem = folder + " is not a folder";
            return false;
        }
        if (mkdir(folder.c_str(), 0700) != 0 &&
            !(errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        {
            problem = "cannot create folder " + folder + ": " + errnoText(errno);
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".sol.tmp-";
constexpr size_t kTemporaryRandom = 6; // the "XXXXXX" that mkostemp fills in
// A temporary file untouched for this long belongs to a write that was killed: no write of a
// live game takes this long, also not one in another instance of the game.
constexpr time_t kStaleTemporarySeconds = 60;

bool isOurTemporary(std::string_view entry)
{
    if (entry.size() < 2 + kTemporaryMark.size() + kTemporaryRandom || entry.front() != '.')
        return false;
    const size_t mark = entry.size() - kTemporaryRandom - kTemporaryMark.size();
    return entry.substr(mark, kTemporaryMark.size()) == kTemporaryMark;
}

// Removes the temporary files that killed writes left in the folder.
void removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir))
    {
        if (!isOurTemporary(entry->d_name))
            continue;
        struct stat info = {};
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime >= kStaleTemporarySeconds)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// The new text goes to a temporary file beside the old one and replaces it by rename only once
// it is on disk, so an interrupted write leaves the previous save whole.
bool replaceFile(const std::string& file, const std::string& text, std::string& problem)
{
    const size_t cut = file.rfind('/') + 1;
    const std::string folder = file.substr(0, cut);
    removeStaleTemporaries(folder);
    std::string temporary = folder + "." + file.substr(cut) + ".tmp-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
    {
        problem = "cannot create a temporary file: " + errnoText(errno);
        return false;
    }
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), file.c_str()) != 0)
    {
        problem = "cannot write: " + errnoText(written && closed ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable; the data is already safe if this fails.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        fsync(dir);
        close(dir);
    }
    return true;
}

enum class ReadResult
{
    Ok,
    Missing,
    // It will never be read whole as it is: too large, not readable by this account, not a file.
    NotWhole,
    // A failure that may pass (an I/O error, no file descriptor or memory left).
    Failed,
};

ReadResult readWhole(const std::string& file, std::string& text, std::string& problem)
{
    // Non-blocking, so a pipe in place of the file cannot stall the start-up; fstat then refuses it.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        const int error = errno;
        if (error == ENOENT)
            return ReadResult::Missing;
        problem = "cannot open: " + errnoText(error);
        // Another account's file (left by a run under sudo, say), or a socket in its place.
        return error == EACCES || error == EPERM || error == ENXIO ? ReadResult::NotWhole
                                                                   : ReadResult::Failed;
    }
    struct stat info = {};
    ReadResult result = ReadResult::Ok;
    if (fstat(fd, &info) != 0)
    {
        problem = "cannot read: " + errnoText(errno);
        result = ReadResult::Failed;
    }
    else if (!S_ISREG(info.st_mode))
    {
        problem = "not a regular file";
        result = ReadResult::NotWhole;
    }
    else if (static_cast<uint64_t>(info.st_size) > SlotCodec::kMaxTextBytes)
    {
        problem = "file too large for a save slot";
        result = ReadResult::NotWhole;
    }
    else
    {
        std::vector<char> chunk(65536);
        for (;;)
        {
            const ssize_t got = read(fd, chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                problem = "cannot read: " + errnoText(errno);
                result = ReadResult::Failed;
                break;
            }
            if (got == 0)
                break;
            text.append(chunk.data(), static_cast<size_t>(got));
            if (text.size() > SlotCodec::kMaxTextBytes)
            {
                problem = "file too large for a save slot";
                result = ReadResult::NotWhole;
                break;
            }
        }
    }
    close(fd);
    if (result != ReadResult::Ok)
        text.clear();
    return result;
}

// Takes an exclusive lock on the open file without waiting: 0, or the reason it was not taken
// (EWOULDBLOCK when another open file holds one).
int lockAlone(int fd)
{
    while (flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

// Opens a lock file for flock, made when missing. flock needs no more than read access, so a lock
// file this account may only read (another account left it, the folder is read-only) is opened
// read-only and still keeps two processes apart. -1, with the reason, when it cannot be opened.
int openLockFile(const std::string& lockFile, std::string& problem)
{
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0)
        return fd;
    const int error = errno;
    // Non-blocking, so a pipe in its place cannot stall the run.
    if (error == EACCES || error == EPERM || error == EROFS)
        fd = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        problem = "cannot open its lock file: " + errnoText(error);
    return fd;
}

// Whether this run has said that it wrote a slot without the write lock: said once a run, not at
// every write.
bool& toldUnlockedWrite()
{
    static bool told = false;
    return told;
}

// Held while a run writes a slot that another run of the game may write too (a key of it is
// merged with the file, or the run holds the claim): the read of the file and the rename that
// writes the merge are then one step, which the other run's write cannot fall between. A write
// holds it for milliseconds, so a run waits two seconds at most, and then writes without it rather
// than not at all; so it does where the lock file cannot be had.
class WriteLock
{
public:
    explicit WriteLock(const std::string& file)
    {
        std::string problem;
        fd_ = openLockFile(file + ".writing", problem);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fd_ >= 0)
        {
            const int error = lockAlone(fd_);
            if (error == 0)
                return;
            if (error == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            problem = error == EWOULDBLOCK ? "another run of the game held it over 2 seconds"
                                           : "cannot lock its lock file: " + errnoText(error);
            close(fd_);
            fd_ = -1;
        }
        if (!std::exchange(toldUnlockedWrite(), true))
            traceProblem(file, "written without its write lock (" + problem +
                                   "), so a write of another run of the game may fall between this "
                                   "write's read and its rename (said once a run)");
    }
    ~WriteLock()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

enum class OnDisk
{
    Whole,    // read: the record it holds, an empty one when the file is missing or empty
    NotWhole, // damaged, holding no record, or never to be read whole (see ReadResult)
    Unread,   // a failure that may pass
};

// The record the file holds now; an empty one, with the problem set, when it is not read whole.
OnDisk readRecord(const std::string& file, rt::Dynamic& record, std::string& problem)
{
    record = rt::Dynamic::object();
    std::string text;
    switch (readWhole(file, text, problem))
    {
    case ReadResult::Failed:
        return OnDisk::Unread;
    case ReadResult::NotWhole:
        return OnDisk::NotWhole;
    case ReadResult::Missing:
    case ReadResult::Ok:
        break;
    }
    if (text.empty())
        return OnDisk::Whole;
    try
    {
        rt::Dynamic decoded = SlotCodec::decode(text);
        if (decoded.is_object())
        {
            record = std::move(decoded);
            return OnDisk::Whole;
        }
        problem = "does not hold a record";
    }
    catch (const rt::Error& e)
    {
        problem = std::string("damaged (") + e.what() + ")";
    }
    return OnDisk::NotWhole;
}

// The file a slot's path names once symbolic links are followed, also a link to a file not yet
// written; the spelled path, normalised, where it cannot be resolved.
std::string realFile(const std::string& spelled)
{
    namespace fs = std::filesystem;
    fs::path path = fs::path(spelled).lexically_normal();
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops)
    {
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path real = fs::weakly_canonical(path, error);
    return error || real.empty() ? fs::path(spelled).lexically_normal().string() : real.string();
}

// The storage folder with its own links resolved: every slot file must lie inside it.
std::string realStorageFolder()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path spelled = fs::path(hostkit::StorageDirectory::path()).lexically_normal();
    const fs::path real = fs::weakly_canonical(spelled, error);
    return (error || real.empty() ? spelled : real).string();
}

// Whether the file, once every link on the way to it is followed, lies in the storage folder.
// Checked again before each write and delete: a link put in the way after the slot was opened must
// not take them elsewhere.
bool insideStorage(const std::string& file, std::string& problem)
{
    namespace fs = std::filesystem;
    std::string root = realStorageFolder();
    if (root.empty() || root.back() != '/')
        root += '/';
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::path(file).parent_path(), error);
    std::string real = error ? std::string() : folder.string();
    if (!real.empty() && real.back() != '/')
        real += '/';
    if (real.empty() || real.compare(0, root.size(), root) != 0)
    {
        problem = "refused: its folder leads out of the storage folder";
        return false;
    }
    struct stat info = {};
    if (lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    {
        problem = "refused: the slot file has become a symbolic link";
        return false;
    }
    return true;
}

// Renames the slot file out of the slot's way, to a name beside it that nothing has: the file's
// name, ".unread-", the time and a counter. It ends in no ".sol" and starts with no ".", so no slot
// opening reads it and the cleaning of stale temporary files never takes it.
bool moveAside(const std::string& file, std::string& aside, std::string& problem)
{
    if (!insideStorage(file, problem))
        return false;
    const time_t now = time(nullptr);
    struct tm utc = {};
    char stamp[32] = "";
    if (gmtime_r(&now, &utc))
        strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int count = 1; count <= 1000; ++count)
    {
        aside = file + ".unread-" + stamp + "-" + std::to_string(count);
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        int error = errno;
        // A file system that cannot refuse to replace: the name is checked first instead.
        if (error == EINVAL || error == ENOSYS)
        {
            struct stat info = {};
            if (lstat(aside.c_str(), &info) == 0)
                continue;
            if (rename(file.c_str(), aside.c_str()) == 0)
                return true;
            error = errno;
        }
        if (error != EEXIST)
        {
            problem = "it cannot be moved aside: " + errnoText(error);
            return false;
        }
    }
    problem = "it cannot be moved aside: every name for it is taken";
    return false;
}

} // namespace

SharedObject::SharedObject(std::string name, std::string localPath, std::string fileName)
    : data(std::make_shared<rt::Dynamic>(rt::Dynamic::object())), name_(std::move(name)),
      localPath_(std::move(localPath)), fileName_(std::move(fileName))
{
}

bool SharedObject::isValidPath(const std::string& localPath)
{
    if (localPath.find('\0') != std::string::npos)
        return false;
    // "/" alone names the top of the storage folder, as no path does.
    if (localPath.find_first_not_of('/') != std::string::npos && localPath.front() == '/')
        return false;
    for (size_t start = 0; start <= localPath.size();)
    {
        size_t end = localPath.find('/', start);
        if (end == std::string::npos)
            end = localPath.size();
        if (std::string_view(localPath).substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool SharedObject::isValidName(const std::string& name)
{
    if (name.empty())
        return false;
    // The NUL byte would cut the file name short at the system call.
    static constexpr std::string_view kRefused{" \"~%&\\;:',<>?#\0", 15};
    return name.find_first_of(kRefused) == std::string::npos;
}

std::string SharedObject::fileFor(const std::string& localPath, const std::string& name)
{
    const std::string folder = hostkit::StorageDirectory::path() + "/" + localPath + "/";
    std::string fileName = replaceAll(replaceAll(name, "//", "/"), "//", "/");
    if (!fileName.empty() && fileName.front() == '/')
        fileName.erase(0, 1);
    if (!fileName.empty() && fileName.back() == '/')
        fileName.pop_back();
    // "a/b/c" is the file "c" in the folder "#b" inside the folder "#a".
    if (fileName.find('/') != std::string::npos)
    {
        fileName = replaceAll(fileName, "/", "/#");
        fileName.insert(fileName.begin(), '#');
    }
    if (const size_t last = fileName.rfind("/#"); last != std::string::npos)
        fileName.erase(last + 1, 1);
    return folder + fileName + ".sol";
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name,
                                                     const std::optional<std::string>& localPath, bool)
{
    if (!isValidName(name))
        throw SharedObjectError(2134, "Error #2134: Cannot create SharedObject.");
    const std::string path = localPath.value_or("");
    if (!isValidPath(path))
    {
        // Checked before anything touches the disk: the slot would live outside the storage folder.
        rt::trace("SharedObject: the path \"" + path +
                  "\" is refused: a slot path must stay inside the storage folder (no \"..\", not absolute)");
        throw SharedObjectError(2134, "Error #2134: Cannot create SharedObject.");
    }
    // Keyed and written by the real file: repeated "/", "." steps and symbolic links name no
    // other file, so two ways to one file share one slot.
    const std::string fileName = realFile(fileFor(path, name));
    if (std::string problem; !insideStorage(fileName, problem))
    {
        // A link in the storage folder would let the slot read, write or delete a file elsewhere.
        rt::trace("SharedObject: the slot \"" + name + "\" is refused: it leads to " + fileName +
                  ", outside the storage folder");
        throw SharedObjectError(2134, "Error #2134: Cannot create SharedObject.");
    }
    auto& slots = openSlots();
    if (auto found = slots.find(fileName); found != slots.end())
        return found->second;
    std::shared_ptr<SharedObject> slot(new SharedObject(name, path, fileName));
    slot->load();
    slots.emplace(fileName, slot);
    return slot;
}

// A missing file, or one that is not read, gives an empty record.
void SharedObject::load()
{
    std::string problem;
    rt::Dynamic record;
    OnDisk state = readRecord(fileName_, record, problem);
    if (state == OnDisk::NotWhole)
    {
        // Read again under the write lock, so that what is moved aside is what was read: another
        // run's write may have put a whole file in its place meanwhile.
        WriteLock writing(fileName_);
        problem.clear();
        state = readRecord(fileName_, record, problem);
        if (state == OnDisk::NotWhole)
            setAside(problem, "starting with an empty record", "starting with an empty record");
    }
    if (state == OnDisk::Unread)
        traceProblem(fileName_, problem + "; starting with an empty record");
    if (state == OnDisk::Whole && !record.empty())
        *data = std::move(record);
}

bool SharedObject::setAside(const std::string& problem, const std::string& then, const std::string& otherwise)
{
    std::string aside, why;
    if (!moveAside(fileName_, aside, why))
    {
        traceProblem(fileName_, problem + "; " + otherwise + " (" + why + ")");
        return false;
    }
    movedAside_ = true;
    traceProblem(fileName_, problem + "; kept as it was in " + aside + ", " + then);
    return true;
}

SharedObjectFlushStatus SharedObject::flush(int)
{
    if (!data || data->is_null() || (data->is_object() && data->empty() && merges_.empty()))
        return SharedObjectFlushStatus::FLUSHED;
    if (!data->is_object())
    {
        traceProblem(fileName_, "the record is not an object; nothing written");
        return SharedObjectFlushStatus::PENDING;
    }
    std::string text, problem;
    const rt::Dynamic* record = data.get();
    rt::Dynamic merged;
    std::optional<WriteLock> writing;
    if (!merges_.empty() || claims().count(fileName_))
        if (insideStorage(fileName_, problem) && ensureFolders(fileName_, problem))
            writing.emplace(fileName_);
    problem.clear();
    if (!merges_.empty())
    {
        rt::Dynamic onDisk;
        const OnDisk state = readRecord(fileName_, onDisk, problem);
        constexpr const char* kNothingWritten = "nothing written, so that what it holds is not lost";
        if (state == OnDisk::Unread)
        {
            traceProblem(fileName_, problem + "; " + kNothingWritten);
            return SharedObjectFlushStatus::PENDING;
        }
        if (state == OnDisk::NotWhole &&
            !setAside(problem, "and the slot is written afresh", kNothingWritten))
            return SharedObjectFlushStatus::PENDING;
        problem.clear();
        merged = *data;
        for (const auto& [key, how] : merges_)
        {
            auto found = onDisk.find(key);
            rt::Dynamic value = how.merge(found != onDisk.end() ? *found : rt::Dynamic(), !movedAside_);
            if (value.is_null())
                merged.erase(key);
            else
                merged[key] = std::move(value);
        }
        if (merged.empty())
            return SharedObjectFlushStatus::FLUSHED;
        record = &merged;
    }
    try
    {
        text = SlotCodec::encode(*record);
    }
    catch (const rt::Error& e)
    {
        traceProblem(fileName_, std::string(e.what()) + "; nothing written");
        return SharedObjectFlushStatus::PENDING;
    }
    if (!insideStorage(fileName_, problem) || !ensureFolders(fileName_, problem) ||
        !replaceFile(fileName_, text, problem))
    {
        traceProblem(fileName_, problem);
        return SharedObjectFlushStatus::PENDING;
    }
    movedAside_ = false;
    for (const auto& [key, how] : merges_)
    {
        const rt::Dynamic value = rt::field(merged, key);
        if (value.is_null())
            data->erase(key);
        else
            (*data)[key] = value;
        if (how.written)
            how.written(value);
    }
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear()
{
    // Emptied in place, so every handle keeps sharing the record and what it stores afterwards
    // is written.
    if (data)
        *data = rt::Dynamic::object();
    else
        data = std::make_shared<rt::Dynamic>(rt::Dynamic::object());
    if (std::string problem; !insideStorage(fileName_, problem))
        traceProblem(fileName_, problem + "; the file is not deleted");
    else
        unlink(fileName_.c_str());
}

void SharedObject::mergeOnWrite(const std::string& key, Merge merge, Written written)
{
    merges_[key] = {std::move(merge), std::move(written)};
}

SharedObject::Claim SharedObject::claim(std::string* why)
{
    auto& held = claims();
    if (held.count(fileName_))
        return Claim::Held;
    const std::string lockFile = fileName_ + ".lock";
    // Only a lock that another process holds means another run of the game.
    std::string problem;
    if (insideStorage(fileName_, problem) && ensureFolders(lockFile, problem))
        if (const int fd = openLockFile(lockFile, problem); fd >= 0)
        {
            const int error = lockAlone(fd);
            if (error == 0)
            {
                held.emplace(fileName_, fd);
                return Claim::Held;
            }
            close(fd);
            if (error == EWOULDBLOCK)
                return Claim::Taken;
            problem = "cannot lock its lock file: " + errnoText(error);
        }
    if (why)
        *why = problem;
    return Claim::Unavailable;
}

void SharedObject::closeAll()
{
    openSlots().clear();
    toldUnlockedWrite() = false;
    for (auto& [file, fd] : claims())
        if (fd >= 0)
            close(fd);
    claims().clear();
}

void SharedObject::flushAll()
{
    for (auto& [file, slot] : openSlots())
    {
        try
        {
            slot->flush();
        }
        catch (...)
        {
            // The exit write goes on with the other slots whatever one of them does.
        }
    }
}

} // namespace displaykit
