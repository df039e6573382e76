#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Files/FileTree.h"
#include "Support/FileContents.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::FileStatus;
using flplatform::FileTree;

class FileTreeTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return m_dir.Path() + "/" + name; }

    static void Write(const std::string& path, const std::string& content) {
        fltest::FileContents::Write(path, content);
    }
    static std::string Read(const std::string& path) { return fltest::FileContents::Read(path); }
    static bool EntryExists(const std::string& path) { return fltest::FileContents::EntryExists(path); }

    fltest::TemporaryDirectory m_dir;
};

TEST_F(FileTreeTest, StatTellsKindSizeAndMissingEntries) {
    Write(At("file"), "12345");
    ASSERT_EQ(::mkdir(At("folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(At("file").c_str(), At("link").c_str()), 0);
    ASSERT_EQ(::symlink(At("nowhere").c_str(), At("dangling").c_str()), 0);

    struct Case {
        const char* name;
        FileStatus status;
        FileTree::Kind kind;
    };
    const Case cases[] = {
        {"file", FileStatus::Ok, FileTree::Kind::RegularFile},
        {"folder", FileStatus::Ok, FileTree::Kind::Folder},
        {"link", FileStatus::Ok, FileTree::Kind::RegularFile},
        {"dangling", FileStatus::Missing, FileTree::Kind::Missing},
        {"missing", FileStatus::Missing, FileTree::Kind::Missing},
        {"file/below", FileStatus::Missing, FileTree::Kind::Missing},
    };
    for (const Case& c : cases) {
        const FileTree::Entry entry = FileTree::Stat(At(c.name));
        EXPECT_EQ(entry.result.status, c.status) << c.name;
        EXPECT_EQ(entry.kind, c.kind) << c.name;
        if (c.status == FileStatus::Missing) {
            EXPECT_NE(entry.result.error, 0) << c.name;
        }
    }
    EXPECT_EQ(FileTree::Stat(At("file")).size, 5u);
    EXPECT_GT(FileTree::Stat(At("file")).modified, 0);
}

TEST_F(FileTreeTest, ListGivesTheNamesOfOneLevel) {
    Write(At("a"), "");
    ASSERT_EQ(::mkdir(At("b").c_str(), 0700), 0);
    Write(At("b/inner"), "");
    FileTree::Listing listing = FileTree::List(m_dir.Path());
    EXPECT_TRUE(listing.result.IsOk());
    std::sort(listing.names.begin(), listing.names.end());
    EXPECT_EQ(listing.names, (std::vector<std::string>{"a", "b"}));

    EXPECT_EQ(FileTree::List(At("missing")).result.status, FileStatus::Missing);
    EXPECT_EQ(FileTree::List(At("a")).result.error, ENOTDIR);
}

TEST_F(FileTreeTest, CopyReplacesAnExistingFileOnlyWhenAsked) {
    Write(At("source"), "new");
    Write(At("target"), "old");

    const flplatform::FileResult refused = FileTree::CopyFile(At("source"), At("target"), false);
    EXPECT_EQ(refused.status, FileStatus::Failed);
    EXPECT_EQ(refused.error, EEXIST);
    EXPECT_EQ(Read(At("target")), "old");

    EXPECT_TRUE(FileTree::CopyFile(At("source"), At("target"), true).IsOk());
    EXPECT_EQ(Read(At("target")), "new");

    EXPECT_TRUE(FileTree::CopyFile(At("source"), At("fresh"), false).IsOk());
    EXPECT_EQ(Read(At("fresh")), "new");
    EXPECT_EQ(FileTree::CopyFile(At("missing"), At("other"), false).status, FileStatus::Missing);
}

TEST_F(FileTreeTest, RemoveAllCountsEntriesAndNeverFollowsLinks) {
    const fltest::TemporaryDirectory outside;
    const std::string kept = outside.Path() + "/kept";
    Write(kept, "keep me");

    ASSERT_EQ(::mkdir(At("tree").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(At("tree/sub").c_str(), 0700), 0);
    Write(At("tree/one"), "1");
    Write(At("tree/sub/two"), "2");
    ASSERT_EQ(::symlink(outside.Path().c_str(), At("tree/sub/link").c_str()), 0);

    const FileTree::Removal removal = FileTree::RemoveAll(At("tree"));
    EXPECT_TRUE(removal.result.IsOk());
    EXPECT_EQ(removal.removed, 5u);  // tree, sub, one, two, link
    EXPECT_FALSE(EntryExists(At("tree")));
    EXPECT_EQ(Read(kept), "keep me");

    const FileTree::Removal nothing = FileTree::RemoveAll(At("tree"));
    EXPECT_TRUE(nothing.result.IsOk());
    EXPECT_EQ(nothing.removed, 0u);
}

TEST_F(FileTreeTest, ProbeCreatesOnlyAFileOfItsOwnAndLeavesNothing) {
    EXPECT_TRUE(FileTree::ProbeCreate(At("probe"), "test").IsOk());
    EXPECT_FALSE(EntryExists(At("probe")));

    Write(At("existing"), "precious");
    const flplatform::FileResult existing = FileTree::ProbeCreate(At("existing"), "test");
    EXPECT_EQ(existing.error, EEXIST);
    EXPECT_EQ(Read(At("existing")), "precious");

    ASSERT_EQ(::symlink(At("target").c_str(), At("dangling").c_str()), 0);
    EXPECT_FALSE(FileTree::ProbeCreate(At("dangling"), "test").IsOk());
    EXPECT_FALSE(EntryExists(At("target")));
    EXPECT_TRUE(EntryExists(At("dangling")));

    EXPECT_EQ(FileTree::ProbeCreate(At("missing/probe"), "test").status, FileStatus::Missing);
}

TEST_F(FileTreeTest, FoldersRenamesAndAccess) {
    EXPECT_TRUE(FileTree::CreateFolders(At("x/y/z")).IsOk());
    EXPECT_TRUE(FileTree::CreateFolders(At("x/y/z")).IsOk());
    EXPECT_EQ(FileTree::Stat(At("x/y/z")).kind, FileTree::Kind::Folder);
    Write(At("plain"), "");
    EXPECT_FALSE(FileTree::CreateFolders(At("plain/sub")).IsOk());

    EXPECT_TRUE(FileTree::Rename(At("plain"), At("renamed")).IsOk());
    EXPECT_EQ(FileTree::Stat(At("renamed")).kind, FileTree::Kind::RegularFile);
    EXPECT_EQ(FileTree::Rename(At("plain"), At("again")).status, FileStatus::Missing);

    EXPECT_TRUE(FileTree::OpenForReading(At("renamed")).IsOk());
    EXPECT_TRUE(FileTree::CanReadAndWrite(At("renamed")));
    EXPECT_EQ(FileTree::OpenForReading(At("missing")).status, FileStatus::Missing);
    EXPECT_FALSE(FileTree::CanReadAndWrite(At("missing")));
    if (::geteuid() != 0) {  // root reads and writes whatever the mode says
        ASSERT_EQ(::chmod(At("renamed").c_str(), 0), 0);
        EXPECT_EQ(FileTree::OpenForReading(At("renamed")).error, EACCES);
        EXPECT_FALSE(FileTree::CanReadAndWrite(At("renamed")));
    }
}

}  // namespace
