#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Core/Management/MacHelpers/FLProcessLock.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace flmachelpers {
namespace {

int ModeOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

class FLProcessLockTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        flplatform::Paths::SetMachineLockDirectoryForTests(m_machineFolder.Path());
    }
    std::string UserFolder() const { return Home() + "/Library/Caches/Cleanup At Startup"; }

    fltest::TemporaryDirectory m_machineFolder;
};

TEST_F(FLProcessLockTest, ASecondUserLockOfTheSameNameStaysUnlockedUntilTheFirstIsReleased) {
    auto first = FLProcessLock::userLockForName("x");
    EXPECT_TRUE(first->isLocked());
    EXPECT_EQ(first->lockName(), UserFolder() + "/x");

    auto second = FLProcessLock::userLockForName("x");
    EXPECT_FALSE(second->isLocked());

    first->unlock();
    EXPECT_FALSE(first->isLocked());
    EXPECT_FALSE(Exists(UserFolder() + "/x"));
    second.reset();  // its unheld file is closed, not deleted

    auto third = FLProcessLock::userLockForName("x");
    EXPECT_TRUE(third->isLocked());
}

TEST_F(FLProcessLockTest, AGlobalLockUsesTheNameInTheMachineFolder) {
    auto lock = FLProcessLock::globalLockForName("x");
    EXPECT_TRUE(lock->isLocked());
    EXPECT_EQ(lock->lockName(), m_machineFolder.Path() + "/x");
    EXPECT_TRUE(Exists(m_machineFolder.Path() + "/x"));
    lock.reset();
    EXPECT_FALSE(Exists(m_machineFolder.Path() + "/x"));
}

TEST_F(FLProcessLockTest, ModesAreSharedForTheMachineAndPrivateForTheUser) {
    const mode_t previous = ::umask(022);
    auto global = FLProcessLock::globalLockForName("g");
    auto user = FLProcessLock::userLockForName("u");
    ::umask(previous);
    ASSERT_TRUE(global->isLocked());
    ASSERT_TRUE(user->isLocked());
    EXPECT_EQ(ModeOf(global->lockName()), 0666);
    EXPECT_EQ(ModeOf(user->lockName()), 0600);
    EXPECT_EQ(ModeOf(UserFolder()), 0700);
}

TEST_F(FLProcessLockTest, APlantedLinkIsRefusedAndItsTargetKeepsContentsAndMode) {
    fltest::LogCapture log;
    const std::string target = Home() + "/victim";
    std::ofstream(target) << "precious";
    ::chmod(target.c_str(), 0600);
    ASSERT_EQ(::symlink(target.c_str(), (m_machineFolder.Path() + "/x").c_str()), 0);

    auto lock = FLProcessLock::globalLockForName("x");
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(ReadAll(target), "precious");
    EXPECT_EQ(ModeOf(target), 0600);
    const std::string name = lock->lockName();
    EXPECT_TRUE(log.Contains(L"FLProcessLock::lock: lock file " + std::wstring(name.begin(), name.end()) +
                             L" refused"));
    lock.reset();
    EXPECT_TRUE(Exists(m_machineFolder.Path() + "/x"));  // the link is not the lock's to delete
}

TEST_F(FLProcessLockTest, LockingTwiceWhileUnlockedKeepsOneDescriptor) {
    auto holder = FLProcessLock::userLockForName("x");
    ASSERT_TRUE(holder->isLocked());
    FLProcessLock waiting(FLProcessLock::User, "x", false);
    const std::size_t before = OpenDescriptors();
    waiting.lock();
    EXPECT_FALSE(waiting.isLocked());
    EXPECT_EQ(OpenDescriptors(), before + 1);
    waiting.lock();
    EXPECT_FALSE(waiting.isLocked());
    EXPECT_EQ(OpenDescriptors(), before + 1);
    waiting.unlock();
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_TRUE(Exists(holder->lockName()));
}

TEST_F(FLProcessLockTest, AUserFolderThatCannotBeMadeFallsBackToTheMachineFolder) {
    fltest::LogCapture log;
    std::filesystem::create_directories(Home() + "/Library");
    std::ofstream(Home() + "/Library/Caches") << "a file in the way";
    auto lock = FLProcessLock::userLockForName("x");
    EXPECT_EQ(lock->lockName(), m_machineFolder.Path() + "/x");
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(log.Contains(L"-[FLProcessLock initWithScope:name:lockImmediately:]: "));
}

}  // namespace
}  // namespace flmachelpers
