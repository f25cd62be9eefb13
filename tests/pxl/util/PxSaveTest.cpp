/*
 * Checks the life of a save slot: bind connects a handle to a named record, data changes it in
 * memory, flush writes it to a file, and erase, close and destroy end the use in different ways.
 * File contents are compared as exact text, so a change in the stored format shows up here. Every
 * test works in the temporary storage of its own fixture. Handles on the same slot share one
 * record, so a flush through either writes the changes of both.
 */
#include "pxl/util/PxSave.h"
#include "support/TempStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using pxl::PxSave;
using rt::Dynamic;
using testsupport::TempStorage;
namespace fs = std::filesystem;

class PxSaveTest : public ::testing::Test
{
protected:
    TempStorage storage;
    std::string fileOf(const std::string& relative) const { return storage.folder() + "/" + relative; }
};

// The engine slot written by one process is what the next process reads.
TEST_F(PxSaveTest, EngineSlotSurvivesIntoAnotherProcess)
{
    // A second process makes sure the values come from the file: in a single process the record
    // could still be in memory. The child cannot report test failures to the parent, so it passes
    // its result as the exit code.
    const pid_t pid = fork();
    if (pid == 0)
    {
        PxSave save;
        bool ok = save.bind("pxl") && save.data->empty();
        (*save.data)["volume"] = 0.5;
        (*save.data)["mute"] = false;
        ok = ok && save.flush();
        // _exit ends the child at once, without running destructors or the test program's exit
        // handlers a second time.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so this must be checked first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // A string is written with its length, as in y6:volume, and a fraction as d0.5; false is the
    // single letter f.
    EXPECT_EQ(TempStorage::readFile(fileOf("pxl.sol")), "oy6:volumed0.5y4:mutefg");
    PxSave save;
    ASSERT_TRUE(save.bind("pxl"));
    EXPECT_EQ((*save.data)["volume"], 0.5);
    EXPECT_EQ((*save.data)["mute"], false);
}

TEST_F(PxSaveTest, RefusedNamesLeaveTheHandleUnbound)
{
    for (const char* name : {"", "my save", "a#b"})
    {
        PxSave save;
        EXPECT_FALSE(save.bind(name)) << name;
        EXPECT_EQ(save.name, std::nullopt);
        EXPECT_EQ(save.data, nullptr);
        EXPECT_FALSE(save.isBound());
    }
    PxSave nested;
    EXPECT_TRUE(nested.bind("a/b"));
    (*nested.data)["k"] = "v";
    EXPECT_TRUE(nested.flush());
    // A slash in the name makes a folder, stored with a leading #, so a/b ends up in #a/b.sol.
    EXPECT_TRUE(fs::is_regular_file(fileOf("#a/b.sol")));
}

TEST_F(PxSaveTest, PathsOutsideTheStorageFolderAreRefusedAndNothingIsWritten)
{
    // A file outside the store that a slot with such a path would have replaced or deleted.
    fs::create_directories(storage.root() + "/victim");
    const std::string victim = storage.root() + "/victim/slot.sol";
    std::ofstream(victim) << "keep";
    // The second path enters saves and then climbs three levels, so it ends up where the first one
    // does. The others are an absolute path and a bare step upwards.
    for (const char* path : {"../../victim", "saves/../../../victim", "/victim", ".."})
    {
        PxSave save;
        EXPECT_FALSE(save.bind("slot", std::string(path))) << path;
        EXPECT_FALSE(save.isBound());
        EXPECT_EQ(save.path, std::nullopt);
        EXPECT_FALSE(save.flush());
        EXPECT_FALSE(save.erase());
    }
    EXPECT_EQ(TempStorage::readFile(victim), "keep");
    // A refused bind must not even create the storage folder.
    EXPECT_FALSE(fs::exists(storage.folder()));
}

TEST_F(PxSaveTest, HandlesOnOneSlotShareTheRecord)
{
    PxSave first, second;
    ASSERT_TRUE(first.bind("Zanthrop-userData"));
    ASSERT_TRUE(second.bind("Zanthrop-userData"));
    (*first.data)["init"] = "   ";
    EXPECT_EQ((*second.data)["init"], "   ");
    EXPECT_TRUE(second.flush());
    // The length counts the encoded text: three spaces become %20 three times, hence 9.
    EXPECT_EQ(TempStorage::readFile(fileOf("Zanthrop-userData.sol")), "oy4:inity9:%20%20%20g");
}

TEST_F(PxSaveTest, FlushOfAnEmptyRecordKeepsTheFile)
{
    TempStorage::writeFile(fileOf("kept.sol"), "oy1:xtg");
    PxSave save;
    ASSERT_TRUE(save.bind("kept"));
    save.data->clear();
    // Flushing an empty record reports success but leaves the file as it was; deleting the stored
    // data takes erase.
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(TempStorage::readFile(fileOf("kept.sol")), "oy1:xtg");
}

TEST_F(PxSaveTest, ValuesKeepTheirKindsThroughASave)
{
    PxSave save;
    ASSERT_TRUE(save.bind("kinds"));
    (*save.data)["one"] = 1.0;
    (*save.data)["quarter"] = 0.25;
    (*save.data)["name"] = "Ren\xC3\xA9";
    ASSERT_TRUE(save.flush());
    // 1.0 has no fraction and is written as the integer i1, while 0.25 stays d0.25. The two bytes
    // of the accented letter become %C3%A9, so the name counts 3 + 6 = 9 characters.
    EXPECT_EQ(TempStorage::readFile(fileOf("kinds.sol")), "oy3:onei1y7:quarterd0.25y4:namey9:Ren%C3%A9g");
}

// After erase, the handle stays on the slot's own record, so later values are really saved.
TEST_F(PxSaveTest, EraseDeletesTheFileAndLaterValuesAreSaved)
{
    PxSave save, other;
    ASSERT_TRUE(save.bind("erased"));
    ASSERT_TRUE(other.bind("erased"));
    (*save.data)["old"] = 1;
    ASSERT_TRUE(save.flush());

    EXPECT_TRUE(save.erase());
    EXPECT_FALSE(fs::exists(fileOf("erased.sol")));
    EXPECT_TRUE(save.data->empty());
    // The record is empty now, so flush succeeds without bringing the file back.
    EXPECT_TRUE(save.flush());
    EXPECT_FALSE(fs::exists(fileOf("erased.sol")));

    (*save.data)["new"] = 2;
    // The other handle sees the new value because erase empties the shared record instead of
    // replacing it.
    EXPECT_EQ((*other.data)["new"], 2);
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(TempStorage::readFile(fileOf("erased.sol")), "oy3:newi2g");
}

TEST_F(PxSaveTest, CloseWritesCallsBackAndUnbinds)
{
    PxSave save;
    ASSERT_TRUE(save.bind("closing"));
    (*save.data)["a"] = true;
    // An optional tells a callback that was never called from one called with false.
    std::optional<bool> heard;
    EXPECT_TRUE(save.close(0, [&](bool ok) { heard = ok; }));
    EXPECT_EQ(heard, true);
    EXPECT_FALSE(save.isBound());
    EXPECT_EQ(save.data, nullptr);
    EXPECT_EQ(save.name, std::nullopt);
    EXPECT_EQ(TempStorage::readFile(fileOf("closing.sol")), "oy1:atg");
}

TEST_F(PxSaveTest, FailedWriteReportsFalseWithoutThrowing)
{
    fs::create_directories(storage.root() + "/TestCompany");
    // A plain file where the storage folder belongs makes creating the slot's file fail, although
    // bind still succeeds.
    TempStorage::writeFile(storage.folder(), "not a folder");
    PxSave save;
    ASSERT_TRUE(save.bind("blocked"));
    (*save.data)["a"] = 1;
    std::optional<bool> heard;
    EXPECT_FALSE(save.flush(0, [&](bool ok) { heard = ok; }));
    EXPECT_EQ(heard, false);
    // The value stays in memory after the failure, so a later flush can try again.
    EXPECT_EQ((*save.data)["a"], 1);
}

TEST_F(PxSaveTest, UnboundHandleDoesNothing)
{
    PxSave save;
    bool called = false;
    // Without a slot the callback is not called at all, unlike after a failed write, which reports
    // false.
    EXPECT_FALSE(save.flush(0, [&](bool) { called = true; }));
    EXPECT_FALSE(save.close(0, [&](bool) { called = true; }));
    EXPECT_FALSE(save.erase());
    EXPECT_FALSE(called);

    // destroy unbinds without closing the slot: its record is still there for the next bind.
    ASSERT_TRUE(save.bind("kept-open"));
    (*save.data)["a"] = 1;
    save.destroy();
    EXPECT_EQ(save.data, nullptr);
    PxSave again;
    ASSERT_TRUE(again.bind("kept-open"));
    EXPECT_EQ((*again.data)["a"], 1);
}

TEST_F(PxSaveTest, DamagedFileGivesAnEmptyRecord)
{
    // The text breaks off inside the second key. The whole record is dropped, including the volume
    // that could still be read.
    TempStorage::writeFile(fileOf("damaged.sol"), "oy6:volumed0.5y4:mu");
    PxSave save;
    ASSERT_TRUE(save.bind("damaged"));
    EXPECT_TRUE(save.data->is_object());
    EXPECT_TRUE(save.data->empty());
}
