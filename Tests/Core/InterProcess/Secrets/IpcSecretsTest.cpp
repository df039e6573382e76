#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Support/CoreRuntime.h"
#include "Support/FileContents.h"
#include "Support/LogCapture.h"

namespace {

using flinterprocessbase::IpcSecrets;
using fltest::FileContents;
namespace fs = std::filesystem;

std::string Bytes(const IpcSecrets::Values& values) {
    std::string bytes(values.answer.begin(), values.answer.end());
    bytes.append(values.check.begin(), values.check.end());
    return bytes;
}

fs::perms Mode(const std::string& path) { return fs::symlink_status(path).permissions() & fs::perms::mask; }

class IpcSecretsTest : public fltest::CoreRuntime {
protected:
    std::string Folder() const { return Home() + "/support/product"; }
    std::string File() const { return Folder() + "/IpcSecrets"; }
};

TEST_F(IpcSecretsTest, AMissingFileIsCreatedPrivatelyAndReadBackTheSame) {
    const IpcSecrets::Values created = IpcSecrets::LoadOrCreate(File());
    EXPECT_EQ(FileContents::Read(File()), Bytes(created));  // 32 bytes, the answer secret first
    EXPECT_EQ(Mode(File()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Mode(Folder()), fs::perms::owner_all);
    EXPECT_NE(created.answer, created.check);
    EXPECT_EQ(IpcSecrets::LoadOrCreate(File()), created);
    // No temporary is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(IpcSecretsTest, ThreadsCreatingInOneFreshFolderAllGetTheWinnersSecrets) {
    constexpr int Threads = 4;
    for (int round = 0; round < 10; ++round) {
        const std::string path = Home() + "/race" + std::to_string(round) + "/IpcSecrets";
        std::vector<IpcSecrets::Values> got(Threads);
        std::barrier start(Threads);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                got[i] = IpcSecrets::LoadOrCreate(path);
            });
        for (std::thread& thread : threads) thread.join();
        for (const IpcSecrets::Values& values : got) EXPECT_EQ(values, got[0]) << "round " << round;
        EXPECT_EQ(FileContents::Read(path), Bytes(got[0]));
    }
}

TEST_F(IpcSecretsTest, AnUntrustedFileIsLoggedLeftUnchangedAndReplacedByRandomSecretsForTheRun) {
    const std::string good(IpcSecrets::FileLength, 'k');
    struct Case {
        const char* name;
        std::string content;
        fs::perms mode;
        bool link;
        const char* cause;
    };
    const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {"31 bytes", std::string(31, 'k'), privateMode, false, "(31 bytes, 32 expected)"},
        {"33 bytes", std::string(33, 'k'), privateMode, false, "(too large)"},
        {"0644", good, privateMode | fs::perms::group_read | fs::perms::others_read, false,
         "(mode 0644, open to group or others)"},
        {"0620", good, privateMode | fs::perms::group_write, false, "(writable by group or others)"},
        {"link", good, privateMode, true, "(a symbolic link)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        fs::permissions(Folder(), fs::perms::owner_all);
        const std::string target = c.link ? Home() + "/elsewhere" : File();
        FileContents::Write(target, c.content);
        fs::permissions(target, c.mode);
        if (c.link) fs::create_symlink(target, File());
        fltest::LogCapture log;

        const IpcSecrets::Values values = IpcSecrets::LoadOrCreate(File());

        EXPECT_TRUE(log.Contains(400, L"IpcSecrets: " + flstd::Utf8ToWide(File()) + L" refused " +
                                          flstd::Utf8ToWide(std::string(c.cause))))
            << log.Text();
        EXPECT_NE(Bytes(values), good);
        EXPECT_EQ(FileContents::Read(target), c.content);
        EXPECT_EQ(Mode(target), c.mode);
        EXPECT_EQ(fs::is_symlink(File()), c.link);
        EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
    }
}

TEST_F(IpcSecretsTest, AFolderOpenToOthersIsRefusedAndNothingIsWrittenInIt) {
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::all);
    fltest::LogCapture log;
    const IpcSecrets::Values first = IpcSecrets::LoadOrCreate(File());
    EXPECT_TRUE(log.Contains(400, L"IpcSecrets: " + flstd::Utf8ToWide(Folder()) + L" refused ("))
        << log.Text();
    EXPECT_FALSE(FileContents::EntryExists(File()));
    EXPECT_NE(IpcSecrets::LoadOrCreate(File()), first);  // each refusal draws fresh values
}

TEST_F(IpcSecretsTest, GetTakesTheFileOnceAndHonoursTheTestSeams) {
    const IpcSecrets::Values fromDefault = IpcSecrets::Get();
    const std::string defaultPath = IpcSecrets::DefaultPath();
    EXPECT_EQ(defaultPath.rfind(Home() + "/Library/Application Support/", 0), 0u) << defaultPath;
    EXPECT_EQ(FileContents::Read(defaultPath), Bytes(fromDefault));
    fs::remove(defaultPath);
    EXPECT_EQ(IpcSecrets::Get(), fromDefault);  // taken once per process

    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::owner_all);
    FileContents::Write(File(), std::string(16, '\x11') + std::string(16, '\x22'));
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    IpcSecrets::SetPathForTests(File());
    IpcSecrets::Values expected;
    expected.answer.fill(0x11);
    expected.check.fill(0x22);
    EXPECT_EQ(IpcSecrets::Get(), expected);

    IpcSecrets::Values injected;
    injected.answer.fill(0xAA);
    IpcSecrets::SetForTests(injected);
    EXPECT_EQ(IpcSecrets::Get(), injected);
    IpcSecrets::SetForTests(std::nullopt);
    EXPECT_EQ(IpcSecrets::Get(), expected);
}

}  // namespace
