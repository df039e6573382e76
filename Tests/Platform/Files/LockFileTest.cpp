#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Files/EntryActions.h"
#include "Platform/Files/LockFile.h"
#include "Support/TemporaryDirectory.h"

namespace flplatform {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LockFileTest, OpensWithoutTruncatingAndSetsTheModeOnTheDescriptor) {
    fltest::TemporaryDirectory folder;
    const std::string path = folder.Path() + "/lock";
    std::ofstream(path) << "kept";
    ::chmod(path.c_str(), 0644);

    FileDescriptor descriptor;
    ASSERT_TRUE(LockFile::Open(path, 0666, descriptor).IsOk());
    EXPECT_TRUE(descriptor.IsOpen());
    EXPECT_EQ(LockFile::ModeOf(path), 0666);
    EXPECT_EQ(ReadAll(path), "kept");
}

TEST(LockFileTest, TheLockIsExclusiveBetweenOpenFilesUntilReleased) {
    fltest::TemporaryDirectory folder;
    const std::string path = folder.Path() + "/lock";
    FileDescriptor first;
    FileDescriptor second;
    ASSERT_TRUE(LockFile::Open(path, 0600, first).IsOk());
    ASSERT_TRUE(LockFile::Open(path, 0600, second).IsOk());
    EXPECT_TRUE(LockFile::TryLock(first));
    EXPECT_FALSE(LockFile::TryLock(second));
    LockFile::Unlock(first);
    EXPECT_TRUE(LockFile::TryLock(second));
    EXPECT_FALSE(LockFile::TryLock(FileDescriptor()));
}

TEST(LockFileTest, RefusesWhatIsNotARegularFile) {
    fltest::TemporaryDirectory folder;
    const std::string target = folder.Path() + "/target";
    std::ofstream(target) << "secret";
    ::chmod(target.c_str(), 0600);
    const std::string link = folder.Path() + "/link";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string fifo = folder.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string path;
        FileStatus status;
    };
    const Case cases[] = {
        {link, FileStatus::SymbolicLink},
        {fifo, FileStatus::NotRegularFile},
        {folder.Path(), FileStatus::NotRegularFile},
        {folder.Path() + "/missing/lock", FileStatus::Missing},
    };
    for (const Case& c : cases) {
        FileDescriptor descriptor;
        EXPECT_EQ(LockFile::Open(c.path, 0666, descriptor).status, c.status) << c.path;
        EXPECT_FALSE(descriptor.IsOpen()) << c.path;
    }
    EXPECT_EQ(ReadAll(target), "secret");
    EXPECT_EQ(LockFile::ModeOf(target), 0600);
}

TEST(EntryActionsTest, RemovesALinkNotItsTargetAndReportsWhatIsMissing) {
    fltest::TemporaryDirectory folder;
    const std::string target = folder.Path() + "/target";
    std::ofstream(target) << "x";
    const std::string link = folder.Path() + "/link";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_TRUE(EntryActions::Remove(link).IsOk());
    EXPECT_EQ(ReadAll(target), "x");
    EXPECT_EQ(EntryActions::Remove(link).status, FileStatus::Missing);
    EXPECT_TRUE(EntryActions::CopyOwnerFromParent(target).IsOk());
    EXPECT_EQ(EntryActions::CopyOwnerFromParent(link).status, FileStatus::Missing);
}

}  // namespace
}  // namespace flplatform
