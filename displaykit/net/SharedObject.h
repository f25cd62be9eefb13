#pragma once
#include "displaykit/net/SharedObjectFlushStatus.h"
#include "runtime/Dynamic.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace displaykit
{

// A save slot: a named record kept in one file in the application storage folder.
//
// One slot object exists per slot file for the whole run, so every opening of a slot shares one
// record. A write replaces the file atomically (temporary file, fsync, rename), so a crash leaves
// either the old save or the new one; files are private to the user (0600, folders 0700).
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

    // Writes the record; an empty record writes nothing and answers FLUSHED. Failures answer
    // PENDING and leave the old file as it was. minDiskSpace has no effect.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);

    // Empties the record and deletes the file.
    void clear();

    // Makes every write of the slot, the exit write included, take the key as the slot's file
    // holds it at that moment instead of from the record: for a key that another process keeps,
    // which this one must neither erase nor bring back as it read it. Where the file holds no such
    // key, none is written; a file that exists but cannot be read is not written at all (PENDING).
    // The record itself is left as it is.
    void leaveToFile(const std::string& key);
    // Ends leaveToFile for the key: the record takes the key as the file holds it now (none where
    // the file has none), and writes take it from the record again. False, with the key still
    // left to the file, when the file cannot be read.
    bool takeFromFile(const std::string& key);

    // Claims the slot for this process: true unless another process holds the claim (a second
    // claim in the same process is true too). For what must not be done twice by two runs of the
    // game on one save folder; reading and writing the slot do not need it. The claim is a lock
    // on the file beside the slot's, named as it with ".lock" added, and lasts until closeAll or
    // the end of the process. Only another process's lock refuses it: where the lock file cannot
    // be made, opened or locked (a read-only folder, no locks on the file system), the reason is
    // traced and the claim is granted.
    bool claim();

    // Writes every slot opened during the run; answers and failures are ignored. The host calls
    // this when the application exits.
    static void flushAll();

    // Forgets every open slot without writing it, and lets go of every claim: the next opening
    // reads its file again. Lib::resetServices calls it, so a record changed in one run of the
    // services does not carry over into the next.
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

    std::string name_;
    std::string localPath_;
    std::string fileName_;
    std::set<std::string> leftToFile_;
};

} // namespace displaykit
