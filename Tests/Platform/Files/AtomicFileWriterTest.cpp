#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Files/AtomicFileWriter.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::AtomicFileWriter;
using flplatform::FileStatus;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

size_t Entries(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFileWriterTest, WritesReplaceTheContentWithAFileOfTheGivenMode) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/state";
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(AtomicFileWriter::Write(path, "new").IsOk());
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(Mode(path), 0600u);
    ASSERT_TRUE(AtomicFileWriter::Write(path, std::string("a\0b", 3), 0640).IsOk());
    EXPECT_EQ(ReadText(path), std::string("a\0b", 3));
    EXPECT_EQ(Mode(path), 0640u);
    EXPECT_EQ(Entries(dir.Path()), 1u);

    const auto missing = AtomicFileWriter::Write(dir.Path() + "/missing/state", "x");
    EXPECT_EQ(missing.status, FileStatus::Missing);
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST(AtomicFileWriterTest, ALinkInPlaceOfTheFileIsReplacedNotFollowed) {
    fltest::TemporaryDirectory dir;
    const std::string target = dir.Path() + "/elsewhere";
    const std::string path = dir.Path() + "/state";
    std::ofstream(target) << "keep";
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_TRUE(AtomicFileWriter::Write(path, "new").IsOk());
    EXPECT_EQ(ReadText(target), "keep");
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadText(path), "new");
}

TEST(AtomicFileWriterTest, TheStepsLeaveTheFileAloneUntilTheCommit) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/domain.json";
    std::ofstream(path) << "old";
    const auto temporary = AtomicFileWriter::WriteTemporary(path, "new");
    ASSERT_TRUE(temporary.result.IsOk());
    EXPECT_EQ(temporary.path.rfind(path + ".tmp.", 0), 0u);
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(ReadText(temporary.path), "new");
    EXPECT_EQ(Mode(temporary.path), 0600u);
    ASSERT_TRUE(AtomicFileWriter::Commit(temporary.path, path).IsOk());
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_FALSE(fs::exists(temporary.path));

    const auto discarded = AtomicFileWriter::WriteTemporary(path, "other");
    ASSERT_TRUE(discarded.result.IsOk());
    AtomicFileWriter::Discard(discarded.path);
    EXPECT_EQ(Entries(dir.Path()), 1u);

    // A commit into a folder that is gone removes the temporary file.
    const auto orphan = AtomicFileWriter::WriteTemporary(path, "x");
    ASSERT_TRUE(orphan.result.IsOk());
    EXPECT_FALSE(AtomicFileWriter::Commit(orphan.path, dir.Path() + "/gone/file").IsOk());
    EXPECT_FALSE(fs::exists(orphan.path));
}

TEST(AtomicFileWriterTest, WriteNewMakesOnlyANewFileAndNeverWritesThroughALink) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/new";
    ASSERT_TRUE(AtomicFileWriter::WriteNew(path, "bytes").IsOk());
    EXPECT_EQ(ReadText(path), "bytes");
    EXPECT_EQ(Mode(path), 0600u);

    // An existing file stays as it is.
    EXPECT_EQ(AtomicFileWriter::WriteNew(path, "other").status, FileStatus::Failed);
    EXPECT_EQ(ReadText(path), "bytes");

    // A link in the file's place is not followed.
    const std::string target = dir.Path() + "/target";
    std::ofstream(target) << "kept";
    fs::create_symlink(target, dir.Path() + "/link");
    EXPECT_FALSE(AtomicFileWriter::WriteNew(dir.Path() + "/link", "other").IsOk());
    EXPECT_EQ(ReadText(target), "kept");

    EXPECT_EQ(AtomicFileWriter::WriteNew(dir.Path() + "/missing/file", "x").status, FileStatus::Missing);
}

}  // namespace
