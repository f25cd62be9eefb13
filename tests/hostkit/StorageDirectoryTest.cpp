/*
 * Pins down how the storage path is put together from the data home, the home directory and the
 * two identity strings. The identity is static state, so each expected path depends on the latest
 * setApplicationIdentity call. The data-home variable is scoped to inner blocks, and each block
 * restores it before the next one sets its own value.
 */
#include "hostkit/StorageDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using hostkit::StorageDirectory;

namespace
{
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied before setenv or unsetenv runs, because either may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was unset, which the destructor restores differently from an empty
    // value.
    std::optional<std::string> old_;
};
} // namespace

TEST(StorageDirectory, FollowsTheDataHomeAndTheApplicationIdentity)
{
    ScopedEnv home("HOME", "/home/player");
    StorageDirectory::setApplicationIdentity("Maker", "Zanthrop");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(StorageDirectory::path(), "/data/xdg/Maker/Zanthrop/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(StorageDirectory::path(), "/home/player/.local/share/Maker/Zanthrop/");
    }
    {
        // A relative data home is not to be used.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/place");
        EXPECT_EQ(StorageDirectory::path(), "/home/player/.local/share/Maker/Zanthrop/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg/");
        StorageDirectory::setApplicationIdentity("", "Zanthrop");
        EXPECT_EQ(StorageDirectory::path(), "/data/xdg/Zanthrop/");
        StorageDirectory::setApplicationIdentity("", "");
        EXPECT_EQ(StorageDirectory::path(), "/data/xdg/");
    }
}
