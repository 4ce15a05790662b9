// The folders the Linux platform reports for the user.

#include "platform/linux/LinuxPlatform.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace quilla {
namespace {

// Points an environment variable elsewhere for one test.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LinuxFolders, ApplicationDataFolderIsMadeForAFreshAccount)
{
    testing::ScratchFolder home;
    const std::filesystem::path dataHome = home / "fresh" / ".local" / "share";
    ScopedEnvironment xdg("XDG_DATA_HOME", dataHome.string());
    LinuxPlatform platform;
    EXPECT_EQ(platform.applicationDataFolder(0), dataHome.u16string());
    ASSERT_TRUE(std::filesystem::is_directory(dataHome));
    EXPECT_EQ(std::filesystem::status(dataHome).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(LinuxFolders, WithoutXdgDataHomeTheFolderIsInTheHome)
{
    testing::ScratchFolder home;
    ScopedEnvironment noXdg("XDG_DATA_HOME", "");
    ScopedEnvironment homeVariable("HOME", home.path().string());
    LinuxPlatform platform;
    EXPECT_EQ(platform.applicationDataFolder(0), (home.path() / ".local" / "share").u16string());
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".local" / "share"));
}

} // namespace
} // namespace quilla
