/*
 * Checks how the data directory is chosen and created. Resolve is tested as a pure function on a
 * table of sources, while Path is tested against the real environment and disk, inside a temporary
 * folder made for the test. The override and the environment variables belong to the whole
 * process, so the fixture and ScopedEnvironment put them back, or later tests would see them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/FaultyFileSystem.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {
namespace {

TEST(DataDirectory, ResolvesOverrideThenEnvironmentThenXdgThenHome) {
    // The sources are listed in order of precedence: override, environment, XDG, home. An empty
    // string counts as not given.
    struct Case {
        const char* name;
        DataDirectory::Sources sources;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"override wins", {"/cli", "/env", "/xdg", "/home/ann"}, "/cli"},
        {"environment next", {"", "/env", "/xdg", "/home/ann"}, "/env"},
        {"xdg next", {"", "", "/xdg", "/home/ann"}, "/xdg/Crashyard/Crashyard"},
        {"xdg with slash", {"", "", "/xdg/", "/home/ann"}, "/xdg/Crashyard/Crashyard"},
        {"relative xdg ignored",
         {"", "", "xdg", "/home/ann"},
         "/home/ann/.local/share/Crashyard/Crashyard"},
        {"home last", {"", "", "", "/home/ann"}, "/home/ann/.local/share/Crashyard/Crashyard"},
        {"relative override kept", {"saves", "/env", "", "/home/ann"}, "saves"},
        {"nothing known", {"", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory::Resolve(c.sources), c.expected) << c.name;
    }
}

// Changes the process's environment for one test and puts it back afterwards.
class ScopedEnvironment {
public:
    // The old value is copied into a string because the pointer from getenv may not survive the
    // setenv below. A null value removes the variable for the scope.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another scope.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

class DataDirectoryOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "data-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the pattern must be writable and is the real
        // path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        DataDirectory::ClearOverride();
        std::filesystem::remove_all(root_);
    }
    std::string root_;
};

TEST_F(DataDirectoryOnDisk, PathReadsTheProcessSourcesAndCreatesAPrivateDirectory) {
    const ScopedEnvironment noEnvironment("CRASHYARD_DATA_DIR", nullptr);
    const ScopedEnvironment xdg("XDG_DATA_HOME", JoinPath(root_, "xdg").c_str());
    const std::string expected = JoinPath(root_, "xdg/Crashyard/Crashyard");
    EXPECT_EQ(DataDirectory::Path(), expected);
    struct stat info {};
    ASSERT_EQ(::stat(expected.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: everything for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Sets the same variable as noEnvironment. Destructors run in reverse, so this one first
    // returns it to unset and noEnvironment then restores the value from before the test.
    const ScopedEnvironment environment("CRASHYARD_DATA_DIR", JoinPath(root_, "env").c_str());
    EXPECT_EQ(DataDirectory::Path(), JoinPath(root_, "env"));
    DataDirectory::SetOverride(JoinPath(root_, "cli"));
    EXPECT_EQ(DataDirectory::Path(), JoinPath(root_, "cli"));
    EXPECT_TRUE(std::filesystem::is_directory(JoinPath(root_, "cli")));
    DataDirectory::ClearOverride();
    EXPECT_EQ(DataDirectory::Path(), JoinPath(root_, "env"));
}

TEST_F(DataDirectoryOnDisk, PathThatCannotBeCreatedIsLoggedAndStillReturned) {
    DataDirectory::SetOverride(JoinPath(root_, "cli"));
    PosixFileSystem disk;
    FaultyFileSystem faulty(disk);
    // Makes the first attempt to create directories fail with a permission error, without needing
    // a read-only folder on disk.
    faulty.FailCall(FsOperation::CreateDirectories, 1, EACCES);
    LogCapture log;
    EXPECT_EQ(DataDirectory::Path(faulty), JoinPath(root_, "cli"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(JoinPath(root_, "cli")), std::string::npos);
}

}  // namespace
}  // namespace Platform
