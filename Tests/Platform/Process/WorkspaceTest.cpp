#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/Workspace.h"

namespace flplatform {
namespace {

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandRunner::SetHookForTests([this](const CommandRunner::Invocation& invocation) {
            seen_.push_back(invocation);
            return CommandRunner::Outcome{true, std::nullopt};
        });
    }
    void TearDown() override { CommandRunner::ResetForTests(); }

    std::vector<CommandRunner::Invocation> seen_;
};

TEST_F(WorkspaceTest, FileUrlsPercentEncodeWhatAUrlPathCannotCarry) {
    struct Case {
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"/tmp/a b.txt", "file:///tmp/a%20b.txt"},
        {"/no-such-dir-9c1/x#y?z%.txt", "file:///no-such-dir-9c1/x%23y%3Fz%25.txt"},
        {"/no-such-dir-9c1/\xC3\xA4\"<>", "file:///no-such-dir-9c1/%C3%A4%22%3C%3E"},
        {"/no-such-dir-9c1/keep-._~!$&'()*+,;=:@", "file:///no-such-dir-9c1/keep-._~!$&'()*+,;=:@"},
        {"/", "file:///"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Workspace::FileUrlForPath(c.path), c.url) << c.path;
}

TEST_F(WorkspaceTest, AnExistingFolderAndARelativePathAreMadeAbsolute) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::string expected = "file://" + folder.string();
    if (expected.back() != '/') expected.push_back('/');
    EXPECT_EQ(Workspace::FileUrlForPath(folder.string()), expected);

    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(Workspace::FileUrlForPath("no-such-file-9c1"), "file://" + cwd + "/no-such-file-9c1");
}

TEST_F(WorkspaceTest, ParentFolderUrlsDropTheLastComponent) {
    EXPECT_EQ(Workspace::FileUrlForParentFolder("/tmp/x/a.txt"), "file:///tmp/x/");
    EXPECT_EQ(Workspace::FileUrlForParentFolder("/tmp/x/sub/"), "file:///tmp/x/");
    EXPECT_EQ(Workspace::FileUrlForParentFolder("/a b/c"), "file:///a%20b/");
    EXPECT_EQ(Workspace::FileUrlForParentFolder("/a"), "file:///");
    EXPECT_EQ(Workspace::FileUrlForParentFolder("/"), "file:///");
}

TEST_F(WorkspaceTest, OpeningStartsXdgOpenWithTheUrlAsItsOnlyArgument) {
    EXPECT_TRUE(Workspace::OpenPath("/tmp/a b.txt"));
    EXPECT_TRUE(Workspace::OpenParentFolder("/tmp/x/a.txt"));
    EXPECT_TRUE(Workspace::OpenUrl("  https://example.invalid/a;b $(x)\n"));
    EXPECT_FALSE(Workspace::OpenUrl(" \t"));
    EXPECT_FALSE(Workspace::OpenPath(""));

    const std::vector<CommandRunner::Invocation> expected = {
        {{"xdg-open", "file:///tmp/a%20b.txt"}, false},
        {{"xdg-open", "file:///tmp/x/"}, false},
        {{"xdg-open", "https://example.invalid/a;b $(x)"}, false},
    };
    EXPECT_EQ(seen_, expected);
}

TEST_F(WorkspaceTest, AnOpenerThatCannotStartIsReported) {
    CommandRunner::SetHookForTests([](const CommandRunner::Invocation&) {
        return CommandRunner::Outcome{false, std::nullopt};
    });
    EXPECT_FALSE(Workspace::OpenUrl("file:///tmp/"));
}

}  // namespace
}  // namespace flplatform
