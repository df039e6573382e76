#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Platform/Preferences/FileLock.h"
#include "Platform/Preferences/PrivateFiles.h"
#include "Support/TemporaryDirectory.h"

namespace {

namespace Files = flplatform::PrivateFiles;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(PrivateFilesTest, AtomicWritesReplaceTheContentWithAPrivateFile) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/file.json";
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(Files::WriteFileAtomically(path, "new content"));
    EXPECT_EQ(ReadText(path), "new content");
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(Files::WriteFileAtomically(dir.Path() + "/missing/file.json", "x"));
}

TEST(PrivateFilesTest, ReadingHonoursTheCapAndTellsMissingFromUnreadable) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/f";
    std::string content = "stale";
    EXPECT_EQ(Files::ReadFile(path, 10, content), Files::ReadResult::Missing);
    EXPECT_TRUE(content.empty());
    std::ofstream(path) << "0123456789";
    EXPECT_EQ(Files::ReadFile(path, 10, content), Files::ReadResult::Ok);
    EXPECT_EQ(content, "0123456789");
    EXPECT_EQ(Files::ReadFile(path, 9, content), Files::ReadResult::TooLarge);
    EXPECT_EQ(Files::ReadFile(dir.Path(), 100, content), Files::ReadResult::Failed);
    // A FIFO would block a reader that opened it plainly.
    const std::string fifo = dir.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Files::ReadFile(fifo, 100, content), Files::ReadResult::Failed);
}

TEST(PrivateFilesTest, ExclusiveCreationKeepsTheFirstContent) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/key";
    EXPECT_EQ(Files::CreateFileExclusively(path, "first"), Files::CreateResult::Created);
    EXPECT_EQ(Files::CreateFileExclusively(path, "second"), Files::CreateResult::Exists);
    EXPECT_EQ(ReadText(path), "first");
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(Files::CreateFileExclusively(dir.Path() + "/missing/key", "x"), Files::CreateResult::Failed);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(PrivateFilesTest, RenameAsideNeverReplacesAnEarlierFile) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/d.json";
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream(path) << content;
        EXPECT_FALSE(Files::RenameAside(path, ".corrupt").empty());
        EXPECT_FALSE(Files::Exists(path));
    }
    EXPECT_EQ(ReadText(path + ".corrupt"), "one");
    EXPECT_EQ(ReadText(path + ".corrupt.1"), "two");
    EXPECT_EQ(ReadText(path + ".corrupt.2"), "three");
    EXPECT_TRUE(Files::RenameAside(path, ".corrupt").empty());  // nothing to move
}

TEST(FileLockTest, ASecondHolderWaitsUntilTheFirstReleases) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/d.lock";
    auto first = std::make_unique<flplatform::FileLock>(path);
    ASSERT_TRUE(first->IsLocked());
    EXPECT_EQ(Mode(path), 0600u);
    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        flplatform::FileLock second(path);
        acquired = second.IsLocked();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired.load());
    first.reset();
    waiter.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_FALSE(flplatform::FileLock(dir.Path() + "/missing/x.lock").IsLocked());
}

}  // namespace
