#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Management/ClientBase/FileManager.h"
#include "Platform/Process/CommandRunner.h"
#include "Support/CoreRuntime.h"
#include "Support/FileContents.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flclientbase::FileManager;
using flplatform::CommandRunner;

class FileManagerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_log = std::make_unique<fltest::LogCapture>();
    }
    void TearDown() override {
        CommandRunner::ResetForTests();
        m_log.reset();
        CoreRuntime::TearDown();
    }

    std::string At(const std::string& name) const { return m_dir.Path() + "/" + name; }
    static void Write(const std::string& path, const std::string& content) {
        fltest::FileContents::Write(path, content);
    }
    static std::string Read(const std::string& path) { return fltest::FileContents::Read(path); }
    static bool EntryExists(const std::string& path) { return fltest::FileContents::EntryExists(path); }
    void MakeFolder(const std::string& name) { ASSERT_EQ(::mkdir(At(name).c_str(), 0700), 0) << name; }

    FileManager m_files;
    fltest::TemporaryDirectory m_dir;
    std::unique_ptr<fltest::LogCapture> m_log;
};

TEST_F(FileManagerTest, ExistenceAnswersAreThreeValued) {
    Write(At("file"), "x");
    MakeFolder("folder");
    ASSERT_EQ(::symlink(At("folder").c_str(), At("link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink(At("loop").c_str(), At("loop").c_str()), 0);  // stat fails with ELOOP

    struct Case {
        const char* name;
        int folderExists;
        int fileExists;
    };
    const Case cases[] = {
        {"file", 2, 1}, {"missing", 2, 2}, {"folder", 1, 1}, {"link-to-folder", 1, 1}, {"loop", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_files.FolderExists(At(c.name)), c.folderExists) << c.name;
        EXPECT_EQ(m_files.FileExists(At(c.name)), c.fileExists) << c.name;
    }
    EXPECT_TRUE(m_log->Contains(L"FileManager::FolderExists: caught exception exception: "));
    EXPECT_THROW(m_files.IsDirectory(At("loop")), std::filesystem::filesystem_error);
    EXPECT_FALSE(m_files.IsDirectory(At("missing")));
    EXPECT_TRUE(m_files.IsDirectory(At("folder")));
}

TEST_F(FileManagerTest, PathSplittingAndConversions) {
    struct Case {
        const char* path;
        const char* directoryPart;
        const char* fileName;
    };
    const Case cases[] = {
        {"name.txt", "name.txt", "name.txt"},
        {"/a/b/c.txt", "/a/b/", "c.txt"},
        {"C:\\dir\\f.txt", "C:\\dir\\", "f.txt"},
        {"a\\b/c", "a\\b/", "c"},
        {"/a/b/", "/a/b/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_files.GetDirectoryPart(c.path), c.directoryPart) << c.path;
        EXPECT_EQ(m_files.GetFileName(c.path), c.fileName) << c.path;
    }
    EXPECT_EQ(m_files.ToBackslashes("/a/b"), "\\a\\b");
    EXPECT_EQ(m_files.ToForwardSlashes("\\a\\b"), "/a/b");
    EXPECT_TRUE(m_files.IsUncPath("//server/share"));
    EXPECT_TRUE(m_files.IsUncPath("\\\\server"));
    EXPECT_FALSE(m_files.IsUncPath("/local"));
    EXPECT_TRUE(m_files.IsUncRoot("//"));
    EXPECT_FALSE(m_files.IsUncRoot("//x"));
    EXPECT_EQ(m_files.CountPathElements("/a/b"), 3u);
    EXPECT_EQ(m_files.CountPathElements("a"), 1u);

    std::wstring path = L"/tmp/\u00e4";
    path.push_back(static_cast<wchar_t>(0xD800));  // a surrogate does not encode and is dropped
    m_files.NormalizePathEncoding(path);
    EXPECT_EQ(path, L"/tmp/\u00e4");
}

TEST_F(FileManagerTest, RelativePathWalksTheElements) {
    struct Case {
        const char* base;
        const char* path;
        const char* relative;
    };
    const Case cases[] = {
        {"/a/b", "/a/b/c/d", "c/d"}, {"/x", "/a/b", ""},
        {"/a/b", "/a/bx/c", "bx/c"},  // the text contains the base, the elements differ
        {"", "a/b", "a/b"},          {"/a/b", "/a/b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_files.GetRelativePath(c.base, c.path), c.relative) << c.base << " " << c.path;
}

TEST_F(FileManagerTest, DeletePathsKeepsOnlyTheRemovedPaths) {
    MakeFolder("tree");
    Write(At("tree/f"), "x");
    std::vector<std::string> paths = {At("missing"), At("tree")};
    EXPECT_FALSE(m_files.DeletePaths(paths));
    EXPECT_EQ(paths, std::vector<std::string>{At("tree")});
    EXPECT_FALSE(EntryExists(At("tree")));

    std::vector<std::string> none;
    EXPECT_TRUE(m_files.DeletePaths(none));
    EXPECT_FALSE(m_files.DeletePath(At("tree")));
}

TEST_F(FileManagerTest, DirectoryItemsOfFilesFoldersAndMissingPaths) {
    Write(At("file"), "x");
    MakeFolder("folder");
    Write(At("folder/one"), "1");
    MakeFolder("folder/two");

    std::vector<std::string> items = {"kept"};
    EXPECT_FALSE(m_files.GetDirectoryItems(At("file"), items));
    EXPECT_TRUE(m_log->Contains(L"FileManager::GetDirectoryItems(): path " + flstd::Utf8ToWide(At("file")) +
                                L" is not a directory"));
    EXPECT_FALSE(m_files.GetDirectoryItems(At("missing"), items));
    EXPECT_TRUE(m_log->Contains(L"FileManager::GetDirectoryItems(): Error reading file " +
                                flstd::Utf8ToWide(At("missing")) +
                                L" failed with error No such file or directory"));
    EXPECT_EQ(items, std::vector<std::string>{"kept"});

    EXPECT_TRUE(m_files.GetDirectoryItems(At("folder"), items));
    std::sort(items.begin() + 1, items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"kept", At("folder/one"), At("folder/two")}));
}

TEST_F(FileManagerTest, PathLengthCountsCharactersNotBytes) {
    EXPECT_FALSE(m_files.IsPathTooLong(std::string(255, 'a')));
    EXPECT_TRUE(m_files.IsPathTooLong(std::string(256, 'a')));
    std::string umlauts;
    for (int i = 0; i < 255; ++i) umlauts += "\xc3\xa4";
    EXPECT_FALSE(m_files.IsPathTooLong(umlauts));
}

TEST_F(FileManagerTest, TotalSizeWalksFoldersAndMarksTheFolderPath) {
    MakeFolder("tree");
    MakeFolder("tree/sub");
    Write(At("tree/a"), "12345");
    Write(At("tree/sub/b"), "123");

    std::string path = At("tree");
    EXPECT_EQ(m_files.GetTotalSize(path), 8u);
    EXPECT_EQ(path, At("tree") + "/");

    std::string file = At("tree/a");
    EXPECT_EQ(m_files.GetTotalSize(file), 5u);
    EXPECT_EQ(file, At("tree/a"));

    std::string dotted = At("tree") + "/./";
    EXPECT_EQ(m_files.GetTotalSize(dotted), 0u);
    std::string empty;
    EXPECT_EQ(m_files.GetTotalSize(empty), 0u);
    std::string missing = At("missing");
    EXPECT_EQ(m_files.GetTotalSize(missing), 0u);
}

TEST_F(FileManagerTest, SizesAndTimesOfMissingFilesAreLogged) {
    Write(At("file"), "123");
    EXPECT_EQ(m_files.GetFileSize(At("file")), 3u);
    EXPECT_EQ(m_files.GetFileSize(At("missing")), 0u);
    EXPECT_TRUE(m_log->Contains(L"FileManager::GetFileSize exception: "));

    const std::time_t before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::time_t time = m_files.GetFileTime(At("missing"));
    const std::time_t after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    EXPECT_TRUE(m_log->Contains(L"FileManager::GetFileTime exception: "));

    ASSERT_EQ(
        ::utimensat(AT_FDCWD, At("file").c_str(), std::array<timespec, 2>{{{1000, 0}, {1000, 0}}}.data(), 0),
        0);
    EXPECT_EQ(m_files.GetFileTime(At("file")), 1000);
}

TEST_F(FileManagerTest, CopyFileReplacesOnlyWithOverwrite) {
    MakeFolder("target");
    Write(At("source.txt"), "new");
    Write(At("target/source.txt"), "old");

    EXPECT_FALSE(m_files.CopyFile(At("source.txt"), At("target"), false));
    EXPECT_EQ(Read(At("target/source.txt")), "old");
    EXPECT_TRUE(m_log->Contains(L"FileManager::CopyFile(): copy of file " +
                                flstd::Utf8ToWide(At("source.txt")) + L" failed: File exists"));

    EXPECT_TRUE(m_files.CopyFile(At("source.txt"), At("target"), true));
    EXPECT_EQ(Read(At("target/source.txt")), "new");
}

TEST_F(FileManagerTest, CopyDirectoryGoesOnAfterAFailure) {
    MakeFolder("src");
    MakeFolder("src/sub");
    Write(At("src/a"), "a");
    Write(At("src/b"), "b");
    Write(At("src/sub/c"), "c");
    MakeFolder("dst");
    Write(At("dst/a"), "old");

    EXPECT_FALSE(m_files.CopyDirectoryWithFiles(At("src"), At("dst"), true, false));
    EXPECT_EQ(Read(At("dst/a")), "old");
    EXPECT_EQ(Read(At("dst/b")), "b");
    EXPECT_EQ(Read(At("dst/sub/c")), "c");
    EXPECT_TRUE(m_log->Contains(L"FileManager::CopyDirectoryWithFiles(): copy of file " +
                                flstd::Utf8ToWide(At("src/a")) + L" failed: File exists"));

    EXPECT_TRUE(m_files.CopyDirectoryWithFiles(At("src"), At("flat/new"), false, true));
    EXPECT_EQ(Read(At("flat/new/a")), "a");
    EXPECT_FALSE(EntryExists(At("flat/new/sub")));

    EXPECT_FALSE(m_files.CopyDirectoryWithFiles(At("missing"), At("dst"), true, true));
    EXPECT_TRUE(
        m_log->Contains(L"FileManager::CopyDirectoryWithFiles(): Source folder to copy does not exist."));
}

TEST_F(FileManagerTest, DeletingAndRenaming) {
    MakeFolder("tree");
    Write(At("tree/a"), "a");
    EXPECT_TRUE(m_files.DeleteDirectoryWithFiles(At("tree")));
    EXPECT_TRUE(m_log->Contains(
        100, L"FileManager::DeleteDirectoryWithFiles(): directory successfully removed (2 files)"));
    EXPECT_TRUE(m_files.DeleteDirectoryWithFiles(At("tree")));
    EXPECT_TRUE(m_log->Contains(L"directory successfully removed (0 files)"));

    Write(At("f"), "f");
    MakeFolder("d");
    EXPECT_FALSE(m_files.RenameFolder(At("f"), At("g")));
    EXPECT_TRUE(m_files.RenameFile(At("f"), At("g")));
    EXPECT_EQ(Read(At("g")), "f");
    EXPECT_FALSE(m_files.RenameFile(At("g"), At("missing/h")));
    EXPECT_TRUE(m_log->Contains(L"FileManager::RenameFile(): Renaming file failed with error: "));
    EXPECT_TRUE(m_files.CreateRecursiveDirectory(At("x/y")));
    EXPECT_TRUE(m_files.CreateRecursiveDirectory(At("x/y")));
    EXPECT_FALSE(m_files.CreateRecursiveDirectory(At("g/y")));
    EXPECT_TRUE(m_log->Contains(L"FileManager::CreateRecursiveDirectory: caught exception exception: "));
}

TEST_F(FileManagerTest, CanCreateFileProbesOnlyMissingPaths) {
    Write(At("existing"), "precious");
    EXPECT_FALSE(m_files.CanCreateFile(At("existing")));
    EXPECT_EQ(Read(At("existing")), "precious");

    // A file that exists but cannot be read (0 from FileExists) is left alone too.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(At("existing").c_str(), 0200), 0);
        EXPECT_EQ(m_files.FileExists(At("existing")), 0);
        EXPECT_FALSE(m_files.CanCreateFile(At("existing")));
        ASSERT_EQ(::chmod(At("existing").c_str(), 0600), 0);
        EXPECT_EQ(Read(At("existing")), "precious");
    }

    ASSERT_EQ(::symlink(At("target").c_str(), At("dangling").c_str()), 0);
    EXPECT_FALSE(m_files.CanCreateFile(At("dangling")));
    EXPECT_FALSE(EntryExists(At("target")));

    EXPECT_TRUE(m_files.CanCreateFile(At("probe")));
    EXPECT_FALSE(EntryExists(At("probe")));
    EXPECT_FALSE(m_files.CanCreateFile(At("missing-folder/probe")));
}

TEST_F(FileManagerTest, OpeningHandsAFileUrlToTheOpener) {
    std::vector<CommandRunner::Invocation> started;
    CommandRunner::SetHookForTests([&](const CommandRunner::Invocation& invocation) {
        started.push_back(invocation);
        return CommandRunner::Outcome{true, std::nullopt};
    });
    m_files.OpenFile(L"/tmp/a b.txt");
    m_files.OpenPath(L"/tmp/a b.txt");
    m_files.OpenParentFolder(L"/tmp/x/a.txt");
    const std::vector<std::string> file = {"xdg-open", "file:///tmp/a%20b.txt"};
    const std::vector<std::string> parent = {"xdg-open", "file:///tmp/x/"};
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].argv, file);
    EXPECT_EQ(started[1].argv, file);
    EXPECT_EQ(started[2].argv, parent);
    EXPECT_FALSE(started[0].wait);
}

TEST_F(FileManagerTest, UserFoldersLieBelowTheHome) {
    EXPECT_EQ(m_files.GetDesktopPath(), flstd::Utf8ToWide(Home() + "/Desktop"));
    EXPECT_EQ(m_files.GetDesktopFolder(), m_files.GetDesktopPath());
    EXPECT_EQ(m_files.GetDownloadPath(), flstd::Utf8ToWide(Home() + "/Downloads"));
}

TEST_F(FileManagerTest, AccessTests) {
    Write(At("file"), "x");
    MakeFolder("folder");
    EXPECT_TRUE(m_files.IsAccessible(At("file")));
    EXPECT_TRUE(m_files.IsAccessible(At("folder")));
    EXPECT_FALSE(m_files.IsAccessible(At("missing")));
    EXPECT_TRUE(m_files.IsAccessible("//server/share"));
    EXPECT_TRUE(m_files.IsReadWriteAccessible(At("file")));
    EXPECT_FALSE(m_files.IsReadWriteAccessible(At("missing")));
}

}  // namespace
