#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Platform/System/Paths.h"
#include "Support/CoreRuntime.h"
#include "Support/SavedEnvironment.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::IpcEndpoint;

class IpcEndpointTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        IpcEndpoint::SetDirectoryForTests({});
        fltest::CoreRuntime::TearDown();
    }

    fltest::SavedEnvironment m_environment{"XDG_RUNTIME_DIR"};
};

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST_F(IpcEndpointTest, WithoutRuntimeDirectoryTheDirectoryLiesUnderApplicationSupportAndIsPrivate) {
    const std::string expected = flplatform::Paths::ApplicationSupportDirectory() + "/ipc";
    EXPECT_EQ(IpcEndpoint::Directory(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(ModeOf(expected), 0700u);
    EXPECT_EQ(IpcEndpoint::PathForPort(6039), expected + "/ipc-6039");
}

TEST_F(IpcEndpointTest, RuntimeDirectoryIsUsedWhenSetAndEmptyCountsAsUnset) {
    fltest::TemporaryDirectory runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(IpcEndpoint::Directory(), runtime.Path() + "/ferrolink");
    EXPECT_EQ(ModeOf(runtime.Path() + "/ferrolink"), 0700u);

    ::setenv("XDG_RUNTIME_DIR", "", 1);
    EXPECT_EQ(IpcEndpoint::Directory(), flplatform::Paths::ApplicationSupportDirectory() + "/ipc");
}

TEST_F(IpcEndpointTest, DirectorySetForTestsIsUsedAsItIsAndNeverCreated) {
    const std::string missing = Home() + "/not-there";
    IpcEndpoint::SetDirectoryForTests(missing);
    std::error_code error;
    EXPECT_EQ(IpcEndpoint::Directory(error), missing);
    EXPECT_FALSE(error);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(IpcEndpoint::PathForPort(6039), missing + "/ipc-6039");
}

TEST_F(IpcEndpointTest, ADirectoryThatCannotBeCreatedIsReported) {
    const std::string blocker = Home() + "/file";
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ::setenv("XDG_RUNTIME_DIR", blocker.c_str(), 1);
    std::error_code error;
    EXPECT_EQ(IpcEndpoint::Directory(error), blocker + "/ferrolink");
    EXPECT_TRUE(error);
}

TEST(IpcEndpointLimits, ThePathLimitIsThatOfALocalSocketAddress) {
    EXPECT_EQ(IpcEndpoint::MaxPathLength(), 107u);
}

}  // namespace
