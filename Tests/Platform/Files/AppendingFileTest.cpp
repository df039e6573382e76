#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Files/AppendingFile.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::AppendingFile;
using flplatform::FileStatus;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(AppendingFileTest, CreatesAPrivateFileAndAppendsToAnExistingOne) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/monitoring.log";
    {
        auto opened = AppendingFile::Open(path, ::geteuid());
        ASSERT_TRUE(opened.result.IsOk());
        ASSERT_EQ(::write(opened.descriptor.Get(), "one\n", 4), 4);
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    {
        auto opened = AppendingFile::Open(path, ::geteuid());
        ASSERT_TRUE(opened.result.IsOk());
        ASSERT_EQ(::write(opened.descriptor.Get(), "two\n", 4), 4);
    }
    EXPECT_EQ(ReadText(path), "one\ntwo\n");
}

TEST(AppendingFileTest, ALinkAFifoOrAnotherUsersFileIsNotAppendedTo) {
    fltest::TemporaryDirectory dir;
    const std::string target = dir.Path() + "/elsewhere";
    std::ofstream(target) << "keep";
    const std::string link = dir.Path() + "/link.log";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(AppendingFile::Open(link, ::geteuid()).result.status, FileStatus::SymbolicLink);
    EXPECT_EQ(ReadText(target), "keep");

    const std::string fifo = dir.Path() + "/fifo.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(AppendingFile::Open(fifo, ::geteuid()).result.IsOk());  // never blocks

    const std::string other = dir.Path() + "/other.log";
    std::ofstream(other) << "x";
    uid_t owner = ::geteuid();
    if (owner == 0) {
        ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
    } else {
        owner += 1;
    }
    const auto opened = AppendingFile::Open(other, owner);
    EXPECT_EQ(opened.result.status, FileStatus::WrongOwner);
    EXPECT_FALSE(opened.descriptor.IsOpen());
}

}  // namespace
