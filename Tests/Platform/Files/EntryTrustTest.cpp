#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Platform/Files/EntryTrust.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::EntryTrust;
using flplatform::FileStatus;

TEST(EntryTrustTest, OnlyAnOwnedEntryClosedToOthersIsTrusted) {
    fltest::TemporaryDirectory dir;
    // Each case works in a folder of its own below the temporary one.
    std::string base;
    std::string file;
    std::string folder;
    const uid_t me = ::getuid();
    struct Case {
        const char* name;
        std::function<std::string()> make;
        uid_t owner;
        FileStatus expected;
    };
    const auto makeFile = [&](unsigned mode) {
        return [&, mode] {
            std::ofstream(file) << "x";
            EXPECT_EQ(::chmod(file.c_str(), mode), 0);
            return file;
        };
    };
    const auto makeFolder = [&](unsigned mode) {
        return [&, mode] {
            std::filesystem::create_directory(folder);
            EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
            return folder;
        };
    };
    const Case cases[] = {
        {"file 0644", makeFile(0644), me, FileStatus::Ok},
        {"file 0600", makeFile(0600), me, FileStatus::Ok},
        {"folder 0755", makeFolder(0755), me, FileStatus::Ok},
        {"file writable by group", makeFile(0664), me, FileStatus::OpenToOthers},
        {"file writable by others", makeFile(0646), me, FileStatus::OpenToOthers},
        {"folder writable by others", makeFolder(0777), me, FileStatus::OpenToOthers},
        {"file of another owner", makeFile(0644), me + 1, FileStatus::WrongOwner},
        {"link to a trusted file",
         [&] {
             makeFile(0644)();
             std::filesystem::create_symlink(file, base + "/link");
             return base + "/link";
         },
         me, FileStatus::SymbolicLink},
        {"FIFO",
         [&] {
             EXPECT_EQ(::mkfifo((base + "/fifo").c_str(), 0600), 0);
             return base + "/fifo";
         },
         me, FileStatus::NotRegularFile},
        {"missing", [&] { return base + "/missing"; }, me, FileStatus::Missing},
        {"below a file", [&] { return makeFile(0644)() + "/below"; }, me, FileStatus::Missing},
        {"empty path", [] { return std::string(); }, me, FileStatus::Missing},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base = dir.Path() + "/" + std::to_string(index++);
        file = base + "/file";
        folder = base + "/folder";
        std::filesystem::create_directory(base);
        const std::string path = c.make();
        EXPECT_EQ(EntryTrust::Check(path, c.owner).status, c.expected);
    }
}

}  // namespace
