#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "Platform/Files/NoReplaceRename.h"
#include "Support/FileContents.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::NoReplaceRename;
using fltest::FileContents;
using Outcome = NoReplaceRename::Outcome;
namespace fs = std::filesystem;

// Both ways of publishing: the rename flag, and the hard link taken on file systems without it.
class NoReplaceRenameTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { NoReplaceRename::SetWithoutRenameFlagForTests(GetParam()); }
    void TearDown() override { NoReplaceRename::SetWithoutRenameFlagForTests(false); }

    fltest::TemporaryDirectory m_dir;
    const std::string m_from = m_dir.Path() + "/file.tmp.1";
    const std::string m_to = m_dir.Path() + "/file";
};

TEST_P(NoReplaceRenameTest, AFreeNameReceivesTheFileAndTheTemporaryNameIsGone) {
    FileContents::Write(m_from, "new");
    const auto result = NoReplaceRename::Move(m_from, m_to);
    ASSERT_EQ(result.outcome, Outcome::Renamed) << result.error;
    EXPECT_EQ(FileContents::Read(m_to), "new");
    EXPECT_FALSE(FileContents::EntryExists(m_from));
}

TEST_P(NoReplaceRenameTest, AnEntryAtTheNameIsNeverReplaced) {
    struct Case {
        const char* name;
        void (*make)(const std::string& to);
    };
    const Case cases[] = {
        {"file", [](const std::string& to) { FileContents::Write(to, "winner"); }},
        {"dangling link", [](const std::string& to) { fs::create_symlink("nowhere", to); }},
        {"folder", [](const std::string& to) { fs::create_directory(to); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_to);
        FileContents::Write(m_from, "loser");
        c.make(m_to);
        const auto result = NoReplaceRename::Move(m_from, m_to);
        EXPECT_EQ(result.outcome, Outcome::TargetExists);
        if (fs::is_regular_file(fs::symlink_status(m_to))) {
            EXPECT_EQ(FileContents::Read(m_to), "winner");
        }
        EXPECT_EQ(result.error, EEXIST);
        EXPECT_EQ(FileContents::Read(m_from), "loser");
        EXPECT_TRUE(FileContents::EntryExists(m_to));
    }
}

TEST_P(NoReplaceRenameTest, AMissingSourceFailsAndCreatesNothing) {
    const auto result = NoReplaceRename::Move(m_from, m_to);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_FALSE(FileContents::EntryExists(m_to));
}

INSTANTIATE_TEST_SUITE_P(Ways, NoReplaceRenameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "HardLink" : "RenameFlag"; });

}  // namespace
