#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::Paths;

class PathsTest : public fltest::CoreRuntime {};

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(0, stat(path.c_str(), &info)) << path;
    return info.st_mode & 07777;
}

TEST_F(PathsTest, FoldersLieBelowTheTestHome) {
    ASSERT_EQ(Home(), Paths::HomeDirectory());
    EXPECT_EQ(Home() + "/Library/Logs", Paths::LogsDirectory());
    EXPECT_EQ(Home() + "/Library/Preferences", Paths::PreferencesDirectory());
    EXPECT_EQ(Home() + "/Library/Application Support", Paths::ApplicationSupportDirectory());
    EXPECT_EQ(Home() + "/Library/Caches", Paths::CachesDirectory());
}

TEST_F(PathsTest, NoUserDatabaseEntryGivesEmptyFolders) {
    Paths::SetHomeLookupForTests([](uid_t) { return std::optional<std::string>(); });
    EXPECT_FALSE(Paths::HomeDirectory().has_value());
    EXPECT_EQ("", Paths::LogsDirectory());
    EXPECT_EQ("", Paths::PreferencesDirectory());
    EXPECT_EQ("", Paths::ApplicationSupportDirectory());
    EXPECT_EQ("", Paths::CachesDirectory());
}

TEST_F(PathsTest, LookupReceivesTheOwnersUid) {
    uid_t seen = static_cast<uid_t>(-1);
    Paths::SetHomeLookupForTests([&seen](uid_t uid) {
        seen = uid;
        return std::optional<std::string>("/h/");
    });
    EXPECT_EQ("/h/Library/Logs", Paths::LogsDirectory());
    EXPECT_EQ(getuid(), seen);
}

TEST_F(PathsTest, RestoredLookupAsksTheUserDatabase) {
    Paths::SetHomeLookupForTests({});
    // root and ordinary users alike have an entry for their own uid on a working system.
    EXPECT_TRUE(Paths::HomeDirectoryOfUser(getuid()).has_value());
}

TEST_F(PathsTest, MachineConfigurationIsTheTestsFolderUntilRestored) {
    // The test runtime keeps tests away from the machine's configuration.
    EXPECT_EQ(Home() + "/MachineConfiguration", Paths::MachineConfigurationDirectory());
    Paths::SetMachineConfigurationDirectoryForTests("/elsewhere");
    EXPECT_EQ("/elsewhere", Paths::MachineConfigurationDirectory());
    Paths::SetMachineConfigurationDirectoryForTests({});
    EXPECT_EQ("/etc/ferrolink", Paths::MachineConfigurationDirectory());
}

TEST_F(PathsTest, MachineLocksLieInTheTestsFolderUntilRestored) {
    // The test runtime keeps lock files out of the machine's shared folder.
    EXPECT_EQ(Home(), Paths::MachineLockDirectory());
    Paths::SetMachineLockDirectoryForTests({});
    EXPECT_EQ("/tmp", Paths::MachineLockDirectory());
}

TEST_F(PathsTest, CreatedDirectoriesArePrivate) {
    const std::string path = Home() + "/Library/Logs/Ferrolink";
    ASSERT_TRUE(Paths::CreatePrivateDirectories(path));
    EXPECT_EQ(0700u, ModeOf(Home() + "/Library"));
    EXPECT_EQ(0700u, ModeOf(Home() + "/Library/Logs"));
    EXPECT_EQ(0700u, ModeOf(path));
    EXPECT_TRUE(Paths::CreatePrivateDirectories(path + "/"));  // exists already
}

TEST_F(PathsTest, CreateFailsWhereAFileStands) {
    const std::string file = Home() + "/plain";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(nullptr, f);
    fclose(f);
    EXPECT_FALSE(Paths::CreatePrivateDirectories(file));
    EXPECT_FALSE(Paths::CreatePrivateDirectories(file + "/below"));
    EXPECT_FALSE(Paths::CreatePrivateDirectories(""));

    // The reason names what stood in the way.
    const struct {
        std::string path;
        std::errc reason;
    } cases[] = {
        {file, std::errc::not_a_directory},
        {file + "/below", std::errc::not_a_directory},
        {"", std::errc::invalid_argument},
    };
    for (const auto& [path, reason] : cases) {
        std::error_code error;
        EXPECT_FALSE(Paths::CreatePrivateDirectories(path, error)) << path;
        EXPECT_EQ(std::make_error_code(reason), error) << path;
    }
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_TRUE(Paths::CreatePrivateDirectories(Home() + "/fresh/folder", error));
    EXPECT_FALSE(error);
}

}  // namespace
