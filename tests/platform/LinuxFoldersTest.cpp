// The folders the Linux platform reports for the user.

#include "platform/linux/LinuxPlatform.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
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
        // std::getenv returns a pointer into the environment that the setenv call below may
        // overwrite, so any old value is copied into old_ first, for the destructor to restore.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    // Puts the environment back as it was. A variable that existed gets its old value again, and
    // one that did not exist is removed rather than left set to the test's value.
    ~ScopedEnvironment()
    {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Copying is deleted because two copies would each restore the variable when destroyed.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the caller's pointer is kept, so the name must outlive this object; every caller here
    // passes a string literal.
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_DATA_HOME names a folder under "fresh", which does not exist yet, so the platform has to
// make the whole chain. The mode is masked with perms::all, which drops special bits, and must be
// exactly owner_all (0700), with no group or other bits.
TEST(LinuxFolders, ApplicationDataFolderIsMadeForAFreshAccount)
{
    testing::ScratchFolder home;
    const std::filesystem::path dataHome = home / "fresh" / ".local" / "share";
    ScopedEnvironment xdg("XDG_DATA_HOME", dataHome.string());
    LinuxPlatform platform;
    const FolderPath folder = platform.ApplicationDataFolder(0);
    EXPECT_TRUE(folder.usable);
    EXPECT_EQ(folder.path, dataHome.u16string());
    ASSERT_TRUE(std::filesystem::is_directory(dataHome));
    EXPECT_EQ(std::filesystem::status(dataHome).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(LinuxFolders, WithoutXdgDataHomeTheFolderIsInTheHome)
{
    testing::ScratchFolder home;
    // XDG_DATA_HOME is set to empty rather than removed; the test expects an empty value to fall
    // back to HOME/.local/share, which is also made.
    ScopedEnvironment noXdg("XDG_DATA_HOME", "");
    ScopedEnvironment homeVariable("HOME", home.path().string());
    LinuxPlatform platform;
    EXPECT_EQ(platform.ApplicationDataFolder(0).path, (home.path() / ".local" / "share").u16string());
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".local" / "share"));
}

// A path is bytes on Linux. One that is not UTF-8 is reported, not thrown on:
// shown with U+FFFD for each stray byte, not usable, and not made.
struct DataHomeCase
{
    const char* name;
    const char* variable; // XDG_DATA_HOME, or HOME (with XDG_DATA_HOME empty)
    std::string tail;     // the variable is the scratch folder followed by this
    std::u16string shown; // what the report shows after the scratch folder
    bool usable;
};

class DataHomeBytesTest : public ::testing::TestWithParam<DataHomeCase>
{
};

TEST_P(DataHomeBytesTest, ReportsThePathAsTextOrAsNotUsable)
{
    const DataHomeCase& tested = GetParam();
    testing::ScratchFolder scratch;
    const std::string value = scratch.path().native() + tested.tail;
    // For the HOME cases, XDG_DATA_HOME is emptied so that the folder comes from HOME. HOME is set
    // to the same value in every case.
    ScopedEnvironment dataHome("XDG_DATA_HOME", std::string(tested.variable) == "HOME" ? "" : value);
    ScopedEnvironment home("HOME", value);
    LinuxPlatform platform;

    const FolderPath folder = platform.ApplicationDataFolder(0);
    EXPECT_EQ(folder.usable, tested.usable);
    EXPECT_EQ(folder.path, scratch.path().u16string() + tested.shown);
    // relative_path drops the tail's leading '/', so "/data\xFF/share" joins under the scratch
    // folder instead of replacing it. The folder must exist exactly when the path is usable.
    EXPECT_EQ(std::filesystem::exists(scratch.path() / std::filesystem::path(tested.tail).relative_path()),
              tested.usable);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DataHomeBytesTest,
    ::testing::Values(DataHomeCase{"JapaneseName", "XDG_DATA_HOME", "/データ", u"/データ", true},
                      DataHomeCase{"ByteFF", "XDG_DATA_HOME", "/data\xFF/share", u"/data\uFFFD/share", false},
                      DataHomeCase{"Latin1Home", "HOME", "/J\xF6rg", u"/J\uFFFDrg/.local/share", false},
                      DataHomeCase{"CutOffCharacter", "XDG_DATA_HOME", "/\xE3\x83", u"/\uFFFD\uFFFD", false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The single-instance claim, between two platforms of one process (each holds
// a lock of its own, as two processes do).
struct ClaimCase
{
    const char* name;
    std::string first; // data folders, inside the scratch folder
    std::string second;
    // Whether the second platform gets the claim while the first still holds it.
    bool secondClaims;
};

class SingleInstanceTest : public ::testing::TestWithParam<ClaimCase>
{
};

TEST_P(SingleInstanceTest, IsKeyedOnTheDataFolder)
{
    testing::ScratchFolder scratch;
    // The runtime folder is redirected into the scratch folder and made before any claim.
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", (scratch / "runtime").string());
    std::filesystem::create_directories(scratch / "runtime");
    std::filesystem::create_directories(scratch / "share");
    // "link" points at "share", so "link/Quilla" reaches the same folder by another path;
    // ThroughALink expects that to count as the same claim.
    std::filesystem::create_directory_symlink(scratch / "share", scratch / "link");
    // The folder text is joined unchanged, so "share//Quilla/" reaches the platform with its extra
    // separators.
    const auto inScratch = [&](const std::string& folder) {
        return scratch.path().u16string() + u"/" + std::filesystem::path(folder).u16string();
    };

    LinuxPlatform first;
    ASSERT_TRUE(first.ClaimSingleInstance(inScratch(GetParam().first)));
    EXPECT_TRUE(first.ClaimSingleInstance(inScratch(GetParam().first))) << "the holder keeps its claim";
    {
        LinuxPlatform second;
        EXPECT_EQ(second.ClaimSingleInstance(inScratch(GetParam().second)), GetParam().secondClaims);
    }
    // "share" exists, but neither claim may create "Quilla" inside it.
    EXPECT_FALSE(std::filesystem::exists(scratch / "share" / "Quilla")) << "the claim makes no data folder";
}

INSTANTIATE_TEST_SUITE_P(Folders, SingleInstanceTest,
                         ::testing::Values(ClaimCase{"SameFolder", "share/Quilla", "share/Quilla", false},
                                           ClaimCase{"SeparatorsTooMany", "share/Quilla", "share//Quilla/",
                                                     false},
                                           ClaimCase{"ThroughALink", "share/Quilla", "link/Quilla", false},
                                           ClaimCase{"OtherName", "share/Quilla", "share/Quilla2", true},
                                           ClaimCase{"OtherPlace", "share/Quilla", "other/Quilla", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace quilla
