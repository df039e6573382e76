#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Platform/Files/Folders.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::FileStatus;
using flplatform::Folders;

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(FoldersTest, PathsSplitIntoFolderAndName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"a/b/c", "a/b", "c"}, {"/c", "/", "c"}, {"c", ".", "c"}, {"a/b/c/", "a/b", "c"},
        {"a//b", "a", "b"},    {"/", "/", ""},   {"", ".", ""},   {"//x", "/", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Folders::FolderOf(c.path), c.folder);
        EXPECT_EQ(Folders::NameIn(c.path), c.name);
    }
}

TEST(FoldersTest, EnsurePrivateCreatesMissingFoldersClosedToOthers) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/Library/Application Support/Thing";
    ASSERT_TRUE(Folders::EnsurePrivate(path, ::getuid()).IsOk());
    EXPECT_EQ(Mode(path), 0700u);
    EXPECT_EQ(Mode(dir.Path() + "/Library"), 0700u);
    EXPECT_TRUE(Folders::EnsurePrivate(path + "/", ::getuid()).IsOk());  // there already
    // An existing folder of the owner that others cannot write is used as it is.
    ::chmod(path.c_str(), 0755);
    EXPECT_TRUE(Folders::EnsurePrivate(path, ::getuid()).IsOk());
    EXPECT_EQ(Mode(path), 0755u);
}

TEST(FoldersTest, AnExistingFolderOfAnotherUserOrOpenToOthersIsRefused) {
    struct Case {
        const char* name;
        mode_t mode;
        bool otherOwner;
        FileStatus expected;
    };
    const Case cases[] = {
        {"group-writable", 0770, false, FileStatus::OpenToOthers},
        {"writable by everyone", 0777, false, FileStatus::OpenToOthers},
        {"sticky and writable by everyone", 01777, false, FileStatus::OpenToOthers},
        {"another user's", 0700, true, FileStatus::WrongOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::TemporaryDirectory dir;
        const std::string path = dir.Path() + "/Logs";
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        uid_t owner = ::getuid();
        if (c.otherOwner) {
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            } else {
                owner = ::getuid() + 1;
            }
        }
        EXPECT_EQ(Folders::EnsurePrivate(path, owner).status, c.expected);
        EXPECT_EQ(Folders::Check(path, owner).status, c.expected);
        EXPECT_EQ(Mode(path), static_cast<unsigned>(c.mode));  // left as it was
    }
}

TEST(FoldersTest, AFileInPlaceOfTheFolderIsNotAFolder) {
    fltest::TemporaryDirectory dir;
    const std::string file = dir.Path() + "/file";
    std::ofstream(file) << "x";
    EXPECT_EQ(Folders::EnsurePrivate(file, ::getuid()).status, FileStatus::NotFolder);
    EXPECT_EQ(Folders::EnsurePrivate(file + "/below", ::getuid()).status, FileStatus::NotFolder);
    EXPECT_EQ(Folders::Check(file, ::getuid()).status, FileStatus::NotFolder);
    EXPECT_EQ(Folders::Check(dir.Path() + "/missing", ::getuid()).status, FileStatus::Missing);
    EXPECT_FALSE(Folders::EnsurePrivate("", ::getuid()).IsOk());
}

TEST(FoldersTest, MakeFreshGivesANewPrivateEmptyFolderEachTime) {
    fltest::TemporaryDirectory dir;
    const std::string first = Folders::MakeFresh(dir.Path(), ".id.new.");
    const std::string second = Folders::MakeFresh(dir.Path(), ".id.new.");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(Folders::NameIn(first).rfind(".id.new.", 0), 0u);
    EXPECT_EQ(Mode(first), 0700u);
    EXPECT_TRUE(Folders::ChangeTime(first).has_value());
    EXPECT_TRUE(Folders::MakeFresh(dir.Path() + "/missing", "x").empty());
    EXPECT_FALSE(Folders::ChangeTime(dir.Path() + "/missing").has_value());
}

}  // namespace
