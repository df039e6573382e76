#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>

#include "Platform/Files/FileReader.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::FileReader;
using flplatform::FileReadOptions;
using flplatform::FileStatus;

// Root can give the file away; anyone else trusts another uid instead, which the file then lacks.
constexpr uid_t kOtherUid = 65534;

struct TrustedFolder {
    fltest::TemporaryDirectory dir;
    std::string folder = dir.Path() + "/config";
    std::string file = folder + "/settings.conf";

    TrustedFolder() {
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
        EXPECT_EQ(::chmod(folder.c_str(), 0755), 0);  // whatever the umask
        Write(file, "Name = Value\n");
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
    }
};

FileReadOptions Trusting(uid_t owner) {
    FileReadOptions options;
    options.maxSize = 1024;
    options.trustedOwner = owner;
    return options;
}

// Gives the file to another user; answers the owner to trust.
uid_t GiveAway(const std::string& path) {
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.c_str(), kOtherUid, kOtherUid), 0);
        return 0;
    }
    return ::getuid() + 1;
}

TEST(FileReaderTest, TrustedReadsAcceptOnlyAPrivateRegularFileOfTheOwnerInAClosedFolder) {
    struct Case {
        const char* name;
        // Prepares the fixture and answers the owner to trust.
        std::function<uid_t(TrustedFolder&)> prepare;
        FileStatus expected;
    };
    const Case cases[] = {
        {"owner's file, mode 0600", [](TrustedFolder&) { return ::getuid(); }, FileStatus::Ok},
        {"owned by another uid", [](TrustedFolder& t) { return GiveAway(t.file); }, FileStatus::WrongOwner},
        {"group-writable file",
         [](TrustedFolder& t) {
             ::chmod(t.file.c_str(), 0620);
             return ::getuid();
         },
         FileStatus::OpenToOthers},
        {"writable by others",
         [](TrustedFolder& t) {
             ::chmod(t.file.c_str(), 0602);
             return ::getuid();
         },
         FileStatus::OpenToOthers},
        {"group-writable folder",
         [](TrustedFolder& t) {
             ::chmod(t.folder.c_str(), 0775);
             return ::getuid();
         },
         FileStatus::FolderOpenToOthers},
        {"symbolic link to a good file",
         [](TrustedFolder& t) {
             const std::string real = t.folder + "/real.conf";
             ::rename(t.file.c_str(), real.c_str());
             EXPECT_EQ(::symlink(real.c_str(), t.file.c_str()), 0);
             return ::getuid();
         },
         FileStatus::SymbolicLink},
        {"FIFO",
         [](TrustedFolder& t) {
             ::unlink(t.file.c_str());
             EXPECT_EQ(::mkfifo(t.file.c_str(), 0600), 0);
             return ::getuid();
         },
         FileStatus::NotRegularFile},
        {"folder in place of the file",
         [](TrustedFolder& t) {
             ::unlink(t.file.c_str());
             EXPECT_EQ(::mkdir(t.file.c_str(), 0700), 0);
             return ::getuid();
         },
         FileStatus::NotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrustedFolder fixture;
        const uid_t owner = c.prepare(fixture);
        const auto result = FileReader::Read(fixture.file, Trusting(owner));
        EXPECT_EQ(result.status, c.expected);
        if (c.expected == FileStatus::Ok) {
            EXPECT_EQ(result.content, "Name = Value\n");
            EXPECT_EQ(result.trust, FileStatus::Ok);
        } else {
            EXPECT_TRUE(result.content.empty());
        }
    }
}

TEST(FileReaderTest, TheFolderIsCheckedForItsOwnerToo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
    TrustedFolder fixture;
    ASSERT_EQ(::chown(fixture.folder.c_str(), kOtherUid, kOtherUid), 0);
    EXPECT_EQ(FileReader::Read(fixture.file, Trusting(0)).status, FileStatus::FolderWrongOwner);
}

TEST(FileReaderTest, UntrustedFilesCanBeReadWithTheirVerdict) {
    TrustedFolder fixture;
    ::chmod(fixture.file.c_str(), 0666);
    FileReadOptions options = Trusting(::getuid());
    options.readUntrusted = true;
    auto result = FileReader::Read(fixture.file, options);
    EXPECT_EQ(result.status, FileStatus::Ok);
    EXPECT_EQ(result.trust, FileStatus::OpenToOthers);
    EXPECT_EQ(result.content, "Name = Value\n");

    // Through a link only when asked to, and never trusted then.
    ::chmod(fixture.file.c_str(), 0600);
    const std::string link = fixture.folder + "/link.conf";
    ASSERT_EQ(::symlink(fixture.file.c_str(), link.c_str()), 0);
    EXPECT_EQ(FileReader::Read(link, options).status, FileStatus::SymbolicLink);
    options.followSymbolicLink = true;
    result = FileReader::Read(link, options);
    EXPECT_EQ(result.status, FileStatus::Ok);
    EXPECT_EQ(result.trust, FileStatus::SymbolicLink);
    EXPECT_EQ(result.content, "Name = Value\n");
    options.readUntrusted = false;
    EXPECT_EQ(FileReader::Read(link, options).status, FileStatus::SymbolicLink);
}

TEST(FileReaderTest, ReadsAreBoundedAndTellMissingFromFailed) {
    fltest::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/f";
    FileReadOptions options;
    options.maxSize = 10;
    EXPECT_EQ(FileReader::Read(path, options).status, FileStatus::Missing);
    EXPECT_EQ(FileReader::Read(dir.Path() + "/no/f", options).status, FileStatus::Missing);
    EXPECT_EQ(FileReader::Read(path + "/below", options).status, FileStatus::Missing);

    TrustedFolder::Write(path, "0123456789");
    auto result = FileReader::Read(path, options);
    EXPECT_EQ(result.status, FileStatus::Ok);
    EXPECT_EQ(result.content, "0123456789");
    options.maxSize = 9;
    EXPECT_EQ(FileReader::Read(path, options).status, FileStatus::TooLarge);
    options.maxSize = SIZE_MAX;
    EXPECT_EQ(FileReader::Read(path, options).content, "0123456789");
    options.maxSize = 0;
    TrustedFolder::Write(path, "");
    EXPECT_EQ(FileReader::Read(path, options).status, FileStatus::Ok);

    // A file larger than one read chunk comes whole.
    const std::string big(200 * 1024 + 7, 'x');
    TrustedFolder::Write(path, big);
    options.maxSize = big.size();
    EXPECT_EQ(FileReader::Read(path, options).content, big);
}

TEST(FileReaderTest, TheFaultSeamFailsReadsOfChosenPathsWithItsErrno) {
    fltest::TemporaryDirectory dir;
    const std::string broken = dir.Path() + "/broken";
    const std::string fine = dir.Path() + "/fine";
    TrustedFolder::Write(broken, "a");
    TrustedFolder::Write(fine, "b");
    FileReader::SetFaultForTests([&](const std::string& path) { return path == broken ? EIO : 0; });
    FileReadOptions options;
    options.maxSize = 10;
    const auto failed = FileReader::Read(broken, options);
    EXPECT_EQ(failed.status, FileStatus::Failed);
    EXPECT_EQ(failed.error, EIO);
    EXPECT_EQ(failed.Result().Describe(), "failed: Input/output error");
    EXPECT_EQ(FileReader::Read(fine, options).content, "b");
    FileReader::SetFaultForTests(nullptr);
    EXPECT_EQ(FileReader::Read(broken, options).content, "a");
}

}  // namespace
