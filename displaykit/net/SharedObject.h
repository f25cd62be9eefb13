#pragma once
#include "displaykit/net/SharedObjectFlushStatus.h"
#include "runtime/Dynamic.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace displaykit
{

// A save slot: a named record kept in one file in the application storage folder.
//
// One slot object exists per slot file for the whole run, so every opening of a slot shares one
// record. A write replaces the file atomically (temporary file, fsync, rename), so a crash leaves
// either the old save or the new one; files are private to the user (0600, folders 0700).
//
// A slot file that cannot be read whole (damaged, holding no record, too large for a slot, not
// readable by this account, not a regular file) is moved aside, bytes untouched, when the slot is
// opened or a write reads it: renamed to the slot file's name plus ".unread-", the time (UTC) and a
// counter, a name no earlier one has, that no slot opening reads and that the cleaning of killed
// writes' temporary files leaves alone. One trace line says where. The slot then starts from an
// empty record and its next write makes a fresh file. Where the file cannot be moved (a read-only
// folder) it stays as it is, and a write that merges with it writes nothing. A read that fails for
// a passing reason (an I/O error, no file descriptor left) moves nothing.
class SharedObject
{
public:
    // The record: an object of named values. Shared with every handle on the slot; it stays the
    // same object for the slot's whole life, also across clear().
    std::shared_ptr<rt::Dynamic> data;

    // The slot of that name, read from its file on the first opening in the run. A name that is
    // empty or holds a space or one of "~%&\;:'",<>?# raises SharedObjectError #2134. secure has
    // no effect.
    // Two paths to one file (through symbolic links too) open the same slot. A slot whose file,
    // with the links on its way followed, lies outside the storage folder is refused the same way,
    // and a write or delete that a link put in the way later would take outside does not happen.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  const std::optional<std::string>& localPath = std::nullopt,
                                                  bool secure = false);

    // Writes the record, its merged keys (see mergeOnWrite) as their merges make them; a record
    // that comes to nothing writes nothing and answers FLUSHED. Failures answer PENDING and leave
    // the old file as it was. minDiskSpace has no effect.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);

    // Empties the record and deletes the file.
    void clear();

    // How every write of the slot, the exit write included, takes one key: from the key's value as
    // the slot's file holds it at that moment (null where it holds none), read under the slot's
    // write lock, the merge gives the value to write (null: none). For a key that another process
    // writes too, which neither must erase nor bring back as it read it. whole is false when what
    // the merge gets is not all that was kept: the file could not be read whole and was moved aside
    // (onFile is then null), at this write or since the last write that succeeded. Once the file is
    // written, the record holds the written value too, and written, when given, hears it; a write
    // that fails tells it nothing. A file that cannot be read for a passing reason, or that cannot
    // be read whole and cannot be moved aside, is not written at all.
    using Merge = std::function<rt::Dynamic(const rt::Dynamic& onFile, bool whole)>;
    using Written = std::function<void(const rt::Dynamic& value)>;
    // Replaces any merge the key had.
    void mergeOnWrite(const std::string& key, Merge merge, Written written = nullptr);

    enum class Claim
    {
        Held,        // by this process, now or before
        Taken,       // another process holds it
        Unavailable, // no lock could be had at all: nothing tells whether another process holds one
    };
    // Claims the slot for this process, for what must not be done twice by two runs of the game on
    // one save folder; reading and writing the slot do not need it. The claim is a lock on the file
    // beside the slot's, named as it with ".lock" added, and lasts until closeAll or the end of the
    // process. A lock file this account may only read (another account's, a read-only folder) is
    // locked through a read-only opening, so it still keeps two processes apart. Where the lock
    // file cannot be made, opened or locked at all, why says the reason.
    Claim claim(std::string* why = nullptr);

    // Writes every slot opened during the run; answers and failures are ignored. The host calls
    // this when the application exits.
    static void flushAll();

    // Forgets every open slot without writing it, and lets go of every claim: the next opening
    // reads its file again, and counts as a new run for the lines said once a run. Lib::resetServices calls
    // it, so a record changed in one run of the services does not carry over into the next.
    static void closeAll();

    // The file that holds the slot of that name and path (path empty when none): the storage
    // folder, the path, and the name with "/" made into "#"-prefixed folders, plus ".sol".
    static std::string fileFor(const std::string& localPath, const std::string& name);
    static bool isValidName(const std::string& name);
    // A path holding a ".." step or starting with "/" (other than "/" alone) would lead out of the
    // storage folder; getLocal refuses it as it refuses a bad name.
    static bool isValidPath(const std::string& localPath);

    const std::string& get_name() const { return name_; }
    const std::string& get_localPath() const { return localPath_; }
    const std::string& get_fileName() const { return fileName_; }

    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

private:
    SharedObject(std::string name, std::string localPath, std::string fileName);

    void load();
    // Moves the file, which cannot be read whole for the reason given, aside; one trace line says
    // where, ending with then, or why it could not, ending with otherwise.
    bool setAside(const std::string& problem, const std::string& then, const std::string& otherwise);

    std::string name_;
    std::string localPath_;
    std::string fileName_;
    struct KeyMerge
    {
        Merge merge;
        Written written;
    };
    std::map<std::string, KeyMerge> merges_;
    // The file was moved aside and no write has replaced it since.
    bool movedAside_ = false;
};

} // namespace displaykit
