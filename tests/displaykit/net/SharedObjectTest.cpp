#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SharedObjectError.h"
#include "displaykit/net/SlotCodec.h"
#include "support/OtherRun.h"
#include "support/TempStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

using displaykit::SharedObject;
using displaykit::SharedObjectFlushStatus;
using rt::Dynamic;
using testsupport::TempStorage;
namespace fs = std::filesystem;

namespace
{

// Every write takes the key as the file holds it: for a key that another process keeps.
void leaveToFile(SharedObject& slot, const std::string& key)
{
    slot.mergeOnWrite(key, [](const Dynamic& onFile, bool) { return onFile; });
}

// The file moved aside from the slot's file, with the bytes it holds; empty when there is not
// exactly one.
std::string onlyMovedAside(const std::string& slotFile)
{
    const std::vector<std::string> aside = TempStorage::movedAside(slotFile);
    return aside.size() == 1 ? aside[0] : std::string();
}

// Runs body in a child process and gives its exit status.
template <typename Body> int inChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class SharedObjectTest : public ::testing::Test
{
protected:
    TempStorage storage;

    // Open slots are the process's: none outlives its test, nor the merges a test gave them.
    void TearDown() override { SharedObject::closeAll(); }
};

TEST_F(SharedObjectTest, SlotNamesMapToFilesAndFolders)
{
    const std::string base = storage.folder() + "/";
    EXPECT_EQ(SharedObject::fileFor("", "pxl"), base + "//pxl.sol");
    EXPECT_EQ(SharedObject::fileFor("", "a/b"), base + "//#a/b.sol");
    EXPECT_EQ(SharedObject::fileFor("", "/a//b/c/"), base + "//#a/#b/c.sol");
    EXPECT_EQ(SharedObject::fileFor("saves", "x"), base + "/saves/x.sol");

    for (const char* name : {"pxl", "a/b", "x/y/z"})
    {
        auto slot = SharedObject::getLocal(name);
        (*slot->data)["v"] = 1;
        EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    }
    EXPECT_EQ(TempStorage::readFile(base + "pxl.sol"), "oy1:vi1g");
    EXPECT_TRUE(fs::is_regular_file(base + "#a/b.sol"));
    EXPECT_TRUE(fs::is_regular_file(base + "#x/#y/z.sol"));

    // Files are private to the user, and so are the folders made for them.
    EXPECT_EQ(TempStorage::modeOf(base + "pxl.sol"), 0600u);
    EXPECT_EQ(TempStorage::modeOf(base + "#x/#y"), 0700u);
    EXPECT_EQ(TempStorage::modeOf(storage.folder()), 0700u);
}

TEST_F(SharedObjectTest, RefusedNamesRaiseThePlatformError)
{
    for (const std::string& name : {std::string(), std::string("my save"), std::string("a#b"),
                                    std::string("q?"), std::string("a\\b"), std::string("x\0y", 3)})
    {
        try
        {
            SharedObject::getLocal(name);
            ADD_FAILURE() << "accepted '" << name << "'";
        }
        catch (const displaykit::SharedObjectError& e)
        {
            EXPECT_STREQ(e.what(), "Error #2134: Cannot create SharedObject.");
            EXPECT_EQ(e.errorID, 2134);
        }
    }
    EXPECT_TRUE(SharedObject::isValidName("Zanthrop-userData"));
}

TEST_F(SharedObjectTest, OneSlotObjectPerFile)
{
    auto first = SharedObject::getLocal("slot");
    EXPECT_EQ(SharedObject::getLocal("slot"), first);
    EXPECT_EQ(SharedObject::getLocal("slot", std::string()), first);
    EXPECT_EQ(SharedObject::getLocal("a//b"), SharedObject::getLocal("a/b"));
    // Paths that differ only in repeated "/" or "." steps name the same file.
    EXPECT_EQ(SharedObject::getLocal("slot", std::string("/")), first);
    EXPECT_EQ(SharedObject::getLocal("slot", std::string("./")), first);
    EXPECT_EQ(SharedObject::getLocal("x", std::string("sub//")),
              SharedObject::getLocal("x", std::string("sub")));
    EXPECT_NE(SharedObject::getLocal("slot", std::string("other")), first);
}

TEST_F(SharedObjectTest, EmptyRecordLeavesTheFileAlone)
{
    const std::string file = storage.folder() + "/keep.sol";
    TempStorage::writeFile(file, "oy1:ai1g");
    auto slot = SharedObject::getLocal("keep");
    EXPECT_EQ(*slot->data, Dynamic::parse(R"({"a":1})"));
    slot->data->erase("a");
    EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(TempStorage::readFile(file), "oy1:ai1g");
}

TEST_F(SharedObjectTest, ClearDeletesTheFileAndKeepsTheRecordShared)
{
    auto slot = SharedObject::getLocal("gone");
    const auto record = slot->data;
    (*record)["a"] = 1;
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    slot->clear();
    EXPECT_FALSE(fs::exists(slot->get_fileName()));
    EXPECT_EQ(slot->data, record);
    EXPECT_TRUE(record->empty());
    EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_FALSE(fs::exists(slot->get_fileName()));
    (*record)["b"] = 2;
    slot->flush();
    EXPECT_EQ(TempStorage::readFile(slot->get_fileName()), "oy1:bi2g");
}

TEST_F(SharedObjectTest, FlushAllWritesEveryOpenSlot)
{
    auto one = SharedObject::getLocal("one");
    auto two = SharedObject::getLocal("two");
    (*one->data)["x"] = true;
    (*two->data)["y"] = false;
    SharedObject::flushAll();
    EXPECT_EQ(TempStorage::readFile(one->get_fileName()), "oy1:xtg");
    EXPECT_EQ(TempStorage::readFile(two->get_fileName()), "oy1:yfg");
}

TEST_F(SharedObjectTest, UnwritableFolderGivesPendingAndKeepsTheRecord)
{
    // A file where the storage folder should be: the folder cannot be made.
    fs::create_directories(storage.root() + "/TestCompany");
    TempStorage::writeFile(storage.folder(), "in the way");
    auto slot = SharedObject::getLocal("blocked");
    (*slot->data)["a"] = 1;
    EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::PENDING);
    EXPECT_EQ((*slot->data)["a"], 1);
    EXPECT_FALSE(storage.traces().empty());
}

TEST_F(SharedObjectTest, FailedWriteLeavesThePreviousSaveIntact)
{
    auto slot = SharedObject::getLocal("intact");
    (*slot->data)["v"] = 1;
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    const std::string file = slot->get_fileName();

    // A stale temporary file left by an earlier crash is harmless.
    TempStorage::writeFile(storage.folder() + "/.intact.sol.tmp-abcdef", "oy1:vi9");

    // The child cannot write more than a few bytes: its write fails part way.
    const int status = inChild(
        [&]
        {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{16, 16};
            setrlimit(RLIMIT_FSIZE, &limit);
            (*slot->data)["v"] = std::string(4096, 'x');
            return slot->flush() == SharedObjectFlushStatus::PENDING ? 0 : 1;
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TempStorage::readFile(file), "oy1:vi1g");
    for (const auto& entry : fs::directory_iterator(storage.folder()))
        EXPECT_TRUE(entry.path().filename() == "intact.sol" ||
                    entry.path().filename() == ".intact.sol.tmp-abcdef")
            << entry.path();
}

// A writer killed at an arbitrary moment leaves a whole save: the old one or the new one.
TEST_F(SharedObjectTest, KilledWriterNeverLeavesAPartialSave)
{
    auto slot = SharedObject::getLocal("crash");
    const Dynamic small = Dynamic::parse(R"({"round":"old"})");
    *slot->data = small;
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    const std::string file = slot->get_fileName();

    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            for (int round = 0;; ++round)
            {
                (*slot->data)["round"] = round;
                (*slot->data)["payload"] = std::string(size_t{1} << 20, static_cast<char>('a' + round % 26));
                slot->flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + attempt * 15));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        const Dynamic saved = displaykit::SlotCodec::decode(TempStorage::readFile(file));
        if (saved == small)
            continue;
        ASSERT_TRUE(saved["round"].is_number_integer());
        const char letter = static_cast<char>('a' + saved["round"].get<int>() % 26);
        EXPECT_EQ(saved["payload"], std::string(size_t{1} << 20, letter));
    }
}

// A damaged file is moved aside as it was when the slot opens, with one trace line that says where
// and holds nothing of its content; the slot starts empty and its write makes a fresh file.
TEST_F(SharedObjectTest, DamagedFilesAreMovedAsideAsTheyWereAndTheSlotStartsEmpty)
{
    const fs::path corpus = fs::path(ZANTHROP_TEST_DATA) / "slots";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(corpus))
    {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::string original = TempStorage::readFile(entry.path().string());
        TempStorage::writeFile(storage.folder() + "/" + name + ".sol", original);
        auto slot = SharedObject::getLocal(name);
        EXPECT_TRUE(slot->data->is_object());
        EXPECT_TRUE(slot->data->empty());
        EXPECT_FALSE(fs::exists(slot->get_fileName()));
        const std::string aside = onlyMovedAside(slot->get_fileName());
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(TempStorage::readFile(aside), original);
        EXPECT_NE(storage.traces().back().find("kept as it was in " + aside), std::string::npos)
            << storage.traces().back();
        (*slot->data)["v"] = 1;
        ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
        EXPECT_EQ(TempStorage::readFile(slot->get_fileName()), "oy1:vi1g");
        EXPECT_EQ(TempStorage::readFile(aside), original);
        ++count;
    }
    EXPECT_GE(count, 8);
    const auto traces = storage.traces();
    EXPECT_EQ(traces.size(), static_cast<size_t>(count));
    for (const auto& line : traces)
        EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
}

// Whatever keeps a file from being read whole moves it aside: too large, not a regular file, not
// readable by this account. A missing file is a new slot, not a problem.
TEST_F(SharedObjectTest, OversizedOddAndUnreadableFilesAreMovedAside)
{
    const std::string folder = storage.folder();
    struct Case
    {
        const char* slot;
        std::function<void(const std::string& file)> put;
    };
    const std::vector<Case> cases{
        {"big", [](const std::string& file)
         { TempStorage::writeFile(file, "oy1:a" + std::string(displaykit::SlotCodec::kMaxTextBytes, 'z')); }},
        {"folder",
         [](const std::string& file)
         {
             fs::create_directories(file);
             TempStorage::writeFile(file + "/inside", "kept");
         }},
        {"pipe", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"new", [](const std::string&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        const std::string file = folder + "/" + c.slot + ".sol";
        fs::create_directories(folder);
        c.put(file);
        const auto before = fs::exists(file) ? fs::status(file).type() : fs::file_type::not_found;
        const std::string original = fs::is_regular_file(file) ? TempStorage::readFile(file) : "";
        const size_t traces = storage.traces().size();
        auto slot = SharedObject::getLocal(c.slot);
        EXPECT_TRUE(slot->data->empty());
        EXPECT_FALSE(fs::exists(file));
        if (before == fs::file_type::not_found)
        {
            EXPECT_EQ(storage.traces().size(), traces);
            EXPECT_TRUE(TempStorage::movedAside(file).empty());
            continue;
        }
        EXPECT_EQ(storage.traces().size(), traces + 1);
        const std::string aside = onlyMovedAside(file);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(fs::symlink_status(aside).type(), before);
        if (before == fs::file_type::regular)
        {
            EXPECT_EQ(TempStorage::readFile(aside), original);
        }
        if (before == fs::file_type::directory)
        {
            EXPECT_EQ(TempStorage::readFile(aside + "/inside"), "kept");
        }
    }

    // Another account's file in this account's folder, as a run under sudo leaves it.
    const std::string theirs = folder + "/theirs.sol";
    TempStorage::writeFile(theirs, "oy1:vi1g");
    EXPECT_EQ(storage.asAnotherAccount(theirs,
                                       [&]
                                       {
                                           auto slot = SharedObject::getLocal("theirs");
                                           (*slot->data)["v"] = 2;
                                           leaveToFile(*slot, "queue");
                                           return slot->flush() == SharedObjectFlushStatus::FLUSHED ? 0 : 1;
                                       }),
              0);
    EXPECT_EQ(TempStorage::readFile(theirs), "oy1:vi2g");
    const std::string aside = onlyMovedAside(theirs);
    ASSERT_FALSE(aside.empty());
    chmod(aside.c_str(), 0600);
    EXPECT_EQ(TempStorage::readFile(aside), "oy1:vi1g");
}

// A file that cannot be read for a passing reason (here no file descriptor is left) is neither
// moved aside nor written over.
TEST_F(SharedObjectTest, AFileReadFailureThatMayPassMovesNothingAndWritesNothing)
{
    auto slot = SharedObject::getLocal("busy");
    (*slot->data)["v"] = 1;
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    leaveToFile(*slot, "queue");
    const std::string file = slot->get_fileName();
    const int status = inChild(
        [&]
        {
            rlimit limit{0, 0};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = 0;
            setrlimit(RLIMIT_NOFILE, &limit);
            (*slot->data)["v"] = 2;
            const bool pending = slot->flush() == SharedObjectFlushStatus::PENDING;
            SharedObject::closeAll();
            const bool opened = SharedObject::getLocal("busy")->data->empty();
            return (pending ? 0 : 1) + (opened ? 0 : 2);
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TempStorage::readFile(file), "oy1:vi1g");
    EXPECT_TRUE(TempStorage::movedAside(file).empty());
}

// Every file moved aside keeps a name of its own, which neither a slot's opening reads nor the
// cleaning of stale temporary files removes.
TEST_F(SharedObjectTest, FilesMovedAsideNeverShareANameAndStay)
{
    const std::string file = SharedObject::fileFor("", "twice");
    std::vector<std::string> originals;
    for (int round = 0; round < 3; ++round)
    {
        SharedObject::closeAll();
        originals.push_back("damaged " + std::to_string(round));
        TempStorage::writeFile(file, originals.back());
        auto slot = SharedObject::getLocal("twice");
        (*slot->data)["v"] = round;
        ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    }
    const std::vector<std::string> aside = TempStorage::movedAside(file);
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const std::string& path : aside)
    {
        kept.push_back(TempStorage::readFile(path));
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, originals);
    (*SharedObject::getLocal("twice")->data)["v"] = 9;
    ASSERT_EQ(SharedObject::getLocal("twice")->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(TempStorage::movedAside(file), aside);
    for (const std::string& path : aside)
        EXPECT_FALSE(path.ends_with(".sol")) << path;
}

// In a folder this run cannot write, a file that cannot be read whole stays where it is, and a
// write that merges with it writes nothing.
TEST_F(SharedObjectTest, AFileThatCannotBeMovedAsideStaysAndIsNotWrittenOver)
{
    if (!testsupport::canMountReadOnly(storage.folder()))
        GTEST_SKIP() << "a read-only bind mount needs root and mount namespaces";
    const std::string file = SharedObject::fileFor("", "stuck");
    TempStorage::writeFile(file, "damaged");
    const int status = inChild(
        [&]
        {
            SharedObject::closeAll();
            if (!testsupport::mountReadOnly(storage.folder()))
                return 50;
            auto slot = SharedObject::getLocal("stuck");
            const bool said = storage.traces().back().find("cannot be moved aside") != std::string::npos;
            leaveToFile(*slot, "queue");
            (*slot->data)["v"] = 1;
            const bool pending = slot->flush() == SharedObjectFlushStatus::PENDING;
            const bool nothing = storage.traces().back().find("nothing written") != std::string::npos;
            return (said ? 0 : 1) + (pending ? 0 : 2) + (nothing ? 0 : 4);
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TempStorage::readFile(file), "damaged");
    EXPECT_TRUE(TempStorage::movedAside(file).empty());
}

TEST_F(SharedObjectTest, PathsLeavingTheStorageFolderAreRefusedBeforeTouchingTheDisk)
{
    const std::string paths[] = {"..",   "../outside", "a/../../b", "saves/..",
                                 "/abs", "/tmp/x",     "//x/y",     std::string("a\0b", 3)};
    for (const std::string& path : paths)
    {
        try
        {
            SharedObject::getLocal("slot", path);
            ADD_FAILURE() << "accepted path '" << path << "'";
        }
        catch (const displaykit::SharedObjectError& e)
        {
            EXPECT_EQ(e.errorID, 2134);
        }
        EXPECT_NE(storage.traces().back().find("refused"), std::string::npos);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(storage.root()), fs::directory_iterator()), 0);

    // ".." inside a longer step is an ordinary folder name; "/" alone is the top of the store.
    auto dotted = SharedObject::getLocal("slot", std::string("a..b/c.."));
    (*dotted->data)["v"] = 1;
    EXPECT_EQ(dotted->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_TRUE(fs::is_regular_file(storage.folder() + "/a..b/c../slot.sol"));
    EXPECT_EQ(SharedObject::getLocal("slot", std::string("/")), SharedObject::getLocal("slot"));
}

TEST_F(SharedObjectTest, SymbolicLinksToOneFileShareOneSlot)
{
    fs::create_directories(storage.folder() + "/saves");
    fs::create_directory_symlink("saves", storage.folder() + "/alias");
    fs::create_symlink("real.sol", storage.folder() + "/saves/link.sol");
    auto real = SharedObject::getLocal("real", std::string("saves"));
    EXPECT_EQ(SharedObject::getLocal("real", std::string("alias")), real);
    EXPECT_EQ(SharedObject::getLocal("link", std::string("saves")), real);
    EXPECT_EQ(SharedObject::getLocal("link", std::string("alias")), real);

    (*real->data)["v"] = 2;
    ASSERT_EQ(real->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(TempStorage::readFile(storage.folder() + "/saves/real.sol"), "oy1:vi2g");
    EXPECT_TRUE(fs::is_symlink(storage.folder() + "/saves/link.sol"));
}

// A link inside the storage folder never lets a slot read, write or delete a file outside it:
// neither a file or folder link there when the slot opens, nor one put in the way afterwards.
TEST_F(SharedObjectTest, LinksLeadingOutOfTheStorageFolderAreRefused)
{
    const std::string outside = storage.root() + "/elsewhere";
    fs::create_directories(outside);
    fs::create_directories(storage.folder());
    TempStorage::writeFile(outside + "/file", "precious");
    fs::create_symlink(outside + "/file", storage.folder() + "/victim.sol");
    fs::create_directory_symlink(outside, storage.folder() + "/door");
    for (const auto& [name, path] : {std::pair<std::string, std::string>{"victim", ""},
                                     {"file", "door"},
                                     {"new", "door"},
                                     {"deeper", "door/inner"}})
    {
        SCOPED_TRACE(path + "/" + name);
        EXPECT_THROW(SharedObject::getLocal(name, path), displaykit::SharedObjectError);
        EXPECT_NE(storage.traces().back().find("outside the storage folder"), std::string::npos);
    }

    // Opened while inside, then its folder replaced by a link out, and the file by a link out.
    auto moved = SharedObject::getLocal("moved", std::string("saves"));
    auto relinked = SharedObject::getLocal("relinked");
    (*moved->data)["v"] = 1;
    (*relinked->data)["v"] = 1;
    ASSERT_EQ(moved->flush(), SharedObjectFlushStatus::FLUSHED);
    ASSERT_EQ(relinked->flush(), SharedObjectFlushStatus::FLUSHED);
    fs::remove_all(storage.folder() + "/saves");
    fs::create_directory_symlink(outside, storage.folder() + "/saves");
    TempStorage::writeFile(outside + "/moved.sol", "precious");
    fs::remove(storage.folder() + "/relinked.sol");
    fs::create_symlink(outside + "/file", storage.folder() + "/relinked.sol");
    // Merged, the write reads the file the link leads to, which holds no record: it is not moved.
    leaveToFile(*relinked, "queue");
    EXPECT_EQ(moved->flush(), SharedObjectFlushStatus::PENDING);
    EXPECT_EQ(relinked->flush(), SharedObjectFlushStatus::PENDING);
    moved->clear();
    relinked->clear();
    EXPECT_EQ(TempStorage::readFile(outside + "/file"), "precious");
    EXPECT_EQ(TempStorage::readFile(outside + "/moved.sol"), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_symlink(storage.folder() + "/relinked.sol"));
}

TEST_F(SharedObjectTest, WritingRemovesStaleTemporaryFilesOfKilledWrites)
{
    const std::string folder = storage.folder() + "/";
    fs::create_directories(folder);
    const std::string stale = folder + ".game.sol.tmp-Ab12Cd", fresh = folder + ".game.sol.tmp-Ef34Gh",
                      foreign = folder + ".notes.tmp-Ab12Cd", odd = folder + ".game.sol.tmp-Ab1";
    for (const std::string& file : {stale, fresh, foreign, odd})
        std::ofstream(file) << "partial";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& file : {stale, foreign, odd})
        fs::last_write_time(file, old);

    auto slot = SharedObject::getLocal("other");
    (*slot->data)["v"] = 1;
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)); // may belong to a write under way in another instance
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(odd));
}

TEST_F(SharedObjectTest, OneProcessAtATimeClaimsASlot)
{
    auto slot = SharedObject::getLocal("claimed");
    EXPECT_EQ(slot->claim(), SharedObject::Claim::Held);
    EXPECT_EQ(slot->claim(), SharedObject::Claim::Held);
    EXPECT_EQ(TempStorage::modeOf(slot->get_fileName() + ".lock"), 0600u);
    // Claiming writes no slot file, and reading and writing the slot need no claim.
    EXPECT_FALSE(fs::exists(slot->get_fileName()));

    // Another process, as a second run of the game starts: it opens the slot afresh.
    auto otherProcess = [](const char* name)
    {
        return inChild(
            [name]
            {
                SharedObject::closeAll();
                auto mine = SharedObject::getLocal(name);
                (*mine->data)["v"] = 1;
                const bool written = mine->flush() == SharedObjectFlushStatus::FLUSHED;
                return static_cast<int>(mine->claim()) * 10 + (written ? 1 : 0);
            });
    };
    auto outcome = [](SharedObject::Claim claim) { return static_cast<int>(claim) * 10 + 1; };
    EXPECT_EQ(otherProcess("claimed"), outcome(SharedObject::Claim::Taken));
    EXPECT_EQ(otherProcess("unclaimed"), outcome(SharedObject::Claim::Held));

    // Letting go of every slot lets go of the claims too.
    SharedObject::closeAll();
    EXPECT_EQ(otherProcess("claimed"), outcome(SharedObject::Claim::Held));
    EXPECT_EQ(SharedObject::getLocal("claimed")->claim(), SharedObject::Claim::Held);
}

// A lock file this run may only read (a disk remounted read-only, a file another account left)
// is locked through a read-only opening: two runs are still kept apart.
TEST_F(SharedObjectTest, ALockFileThisRunMayOnlyReadStillKeepsTwoRunsApart)
{
    if (!testsupport::canMountReadOnly(storage.folder()))
        GTEST_SKIP() << "a read-only bind mount needs root and mount namespaces";
    ASSERT_EQ(SharedObject::getLocal("shared")->claim(), SharedObject::Claim::Held);
    SharedObject::closeAll();
    auto readOnlyRun = [&]
    {
        return std::make_unique<testsupport::OtherRun>(
            [&](testsupport::OtherRun& run)
            {
                SharedObject::closeAll();
                if (!testsupport::mountReadOnly(storage.folder()))
                    return 50;
                const SharedObject::Claim claim = SharedObject::getLocal("shared")->claim();
                run.pause();
                return static_cast<int>(claim);
            });
    };
    {
        auto reader = readOnlyRun();
        ASSERT_TRUE(reader->paused());
        EXPECT_EQ(SharedObject::getLocal("shared")->claim(), SharedObject::Claim::Taken);
        reader->resume();
        EXPECT_EQ(reader->exitCode(), static_cast<int>(SharedObject::Claim::Held));
    }
    EXPECT_EQ(SharedObject::getLocal("shared")->claim(), SharedObject::Claim::Held);
    auto reader = readOnlyRun();
    ASSERT_TRUE(reader->paused());
    reader->resume();
    EXPECT_EQ(reader->exitCode(), static_cast<int>(SharedObject::Claim::Taken));

    // Without a lock file, a read-only folder gives no lock at all.
    SharedObject::closeAll();
    fs::remove(SharedObject::getLocal("shared")->get_fileName() + ".lock");
    reader = readOnlyRun();
    ASSERT_TRUE(reader->paused());
    reader->resume();
    EXPECT_EQ(reader->exitCode(), static_cast<int>(SharedObject::Claim::Unavailable));
}

TEST_F(SharedObjectTest, AMergedKeyIsWrittenAsItsMergeMakesItFromTheFile)
{
    auto slot = SharedObject::getLocal("shared");
    (*slot->data)["queue"] = "as read at the start";
    (*slot->data)["mine"] = 1;
    leaveToFile(*slot, "queue");
    auto onDisk = [&] { return displaykit::SlotCodec::decode(TempStorage::readFile(slot->get_fileName())); };

    // No file yet, so no such key: the record's stale value is neither written nor kept.
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(onDisk(), (Dynamic{{"mine", 1}}));
    EXPECT_FALSE(slot->data->contains("queue"));

    // Another process writes the key meanwhile; every write of this one, the exit write too,
    // carries it on, while this record's other keys win; the record takes the written value.
    Dynamic theirs = {{"queue", "theirs"}, {"mine", 2}};
    TempStorage::writeFile(slot->get_fileName(), displaykit::SlotCodec::encode(theirs));
    (*slot->data)["mine"] = 3;
    SharedObject::flushAll();
    EXPECT_EQ(onDisk(), (Dynamic{{"mine", 3}, {"queue", "theirs"}}));
    EXPECT_EQ((*slot->data)["queue"], "theirs");

    // A merge of its own: it sees the file's value at each write, and whether the file was read
    // whole, and hears what was written.
    std::vector<Dynamic> seen, written;
    slot->mergeOnWrite(
        "queue",
        [&](const Dynamic& onFile, bool whole)
        {
            seen.push_back(whole ? onFile : Dynamic("not whole"));
            return Dynamic((onFile.is_string() ? onFile.get<std::string>() : "") + "+mine");
        },
        [&](const Dynamic& value) { written.push_back(value); });
    theirs["queue"] = "theirs, later";
    TempStorage::writeFile(slot->get_fileName(), displaykit::SlotCodec::encode(theirs));
    ASSERT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(onDisk(), (Dynamic{{"mine", 3}, {"queue", "theirs, later+mine"}}));
    EXPECT_EQ(seen, (std::vector<Dynamic>{"theirs, later"}));
    EXPECT_EQ(written, (std::vector<Dynamic>{"theirs, later+mine"}));

    // A file damaged meanwhile is moved aside under the write lock, and the merge hears that it
    // has nothing whole to merge with until a write has replaced it: here the first write fails,
    // as on a full disk.
    TempStorage::writeFile(slot->get_fileName(), "damaged");
    const int status = inChild(
        [&]
        {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{0, 0};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t most = limit.rlim_cur;
            limit.rlim_cur = 4;
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool failed = slot->flush() == SharedObjectFlushStatus::PENDING;
            limit.rlim_cur = most;
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool afresh = slot->flush() == SharedObjectFlushStatus::FLUSHED;
            const bool again = slot->flush() == SharedObjectFlushStatus::FLUSHED;
            const std::vector<Dynamic> expected{"theirs, later", "not whole", "not whole", "+mine"};
            return (failed ? 0 : 1) + (afresh && again ? 0 : 2) + (seen == expected ? 0 : 4);
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TempStorage::readFile(onlyMovedAside(slot->get_fileName())), "damaged");
    EXPECT_EQ(onDisk(), (Dynamic{{"mine", 3}, {"queue", "+mine+mine"}}));
}

// The read of a key left to the file and the write that carries it on are one step: while another
// run writes the slot (it holds the write lock), this run's write waits, so it cannot bring back
// what the file held before that write.
TEST_F(SharedObjectTest, AWriteCarryingTheFilesKeysWaitsForAnotherRunsWrite)
{
    auto slot = SharedObject::getLocal("shared");
    (*slot->data)["mine"] = 1;
    leaveToFile(*slot, "queue");
    const std::string file = slot->get_fileName();
    TempStorage::writeFile(file, displaykit::SlotCodec::encode(Dynamic{{"queue", "old"}}));

    // The other run, in the middle of its write: its lock is held, its new queue not yet renamed in.
    const int other = open((file + ".writing").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    std::thread writer([&] { EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TempStorage::writeFile(file, displaykit::SlotCodec::encode(Dynamic{{"queue", "new"}}));
    close(other);
    writer.join();
    EXPECT_EQ(displaykit::SlotCodec::decode(TempStorage::readFile(file)),
              (Dynamic{{"mine", 1}, {"queue", "new"}}));
}

TEST_F(SharedObjectTest, WritingWithoutTheWriteLockIsSaidOnceARun)
{
    auto countUnlocked = [&]
    {
        int count = 0;
        for (const std::string& line : storage.traces())
            count += line.find("written without its write lock") != std::string::npos ? 1 : 0;
        return count;
    };
    struct Case
    {
        const char* slot;
        std::function<void(const std::string& lockFile)> hold; // makes the write lock impossible
        const char* reason;
    };
    int held = -1;
    const std::vector<Case> cases{
        {"no-lock-file", [](const std::string& lockFile) { fs::create_directories(lockFile); },
         "Is a directory"},
        {"held-too-long",
         [&](const std::string& lockFile)
         {
             held = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
         },
         "held it over 2 seconds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        SharedObject::closeAll();
        const int before = countUnlocked();
        auto slot = SharedObject::getLocal(c.slot);
        c.hold(slot->get_fileName() + ".writing");
        leaveToFile(*slot, "queue");
        // Each write waits for a lock held too long: two of them say enough.
        for (int write = 1; write <= 2; ++write)
        {
            (*slot->data)["v"] = write;
            EXPECT_EQ(slot->flush(), SharedObjectFlushStatus::FLUSHED);
        }
        EXPECT_EQ(displaykit::SlotCodec::decode(TempStorage::readFile(slot->get_fileName()))["v"], 2);
        EXPECT_EQ(countUnlocked(), before + 1);
        EXPECT_NE(storage.traces().back().find(c.reason), std::string::npos) << storage.traces().back();
    }
    close(held);
}

TEST_F(SharedObjectTest, ALockFileThatCannotBeHadIsUnavailableWithItsReason)
{
    struct Case
    {
        const char* slot;
        std::string inTheWay; // made before claiming
        bool asFolder;
        const char* reason;
    };
    const std::string folder = storage.folder();
    // Permission bits do not stop root, so the lock file is made impossible by what is in its place.
    for (const Case& c : std::vector<Case>{{"dir", folder + "/dir.sol.lock", true, "Is a directory"},
                                           {"sub/slot", folder + "/#sub", false, "is not a folder"}})
    {
        SCOPED_TRACE(c.slot);
        if (c.asFolder)
            fs::create_directories(c.inTheWay);
        else
            TempStorage::writeFile(c.inTheWay, "in the way");
        auto slot = SharedObject::getLocal(c.slot);
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            std::string why;
            EXPECT_EQ(slot->claim(&why), SharedObject::Claim::Unavailable);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}
