#include <fcntl.h>
#include <gtest/gtest.h>
#include <json/value.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Platform/Files/DescriptorReserve.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::FileReader;
using flplatform::PreferencesDomain;
using ReplaceStep = PreferencesDomain::ReplaceStep;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

Json::Value ParseFile(const std::string& path) {
    Json::Value root;
    EXPECT_TRUE(JsonHelper::ReadFromString(ReadText(path), root)) << path;
    return root;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PreferencesDomainFailureTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_directory = Home() + "/prefs";
        ASSERT_EQ(::mkdir(m_directory.c_str(), 0700), 0);
    }
    void TearDown() override {
        FileReader::SetFaultForTests(nullptr);
        PreferencesDomain::SetReplaceStepHookForTests(nullptr);
        CoreRuntime::TearDown();
    }

    std::string FilePath() const { return m_directory + "/com.example.app.json"; }
    void WriteFile(const std::string& text, mode_t mode = 0600) const {
        std::ofstream(FilePath(), std::ios::binary) << text;
        ASSERT_EQ(::chmod(FilePath().c_str(), mode), 0);
    }
    std::unique_ptr<PreferencesDomain> NewDomain(std::optional<uid_t> trustedOwner = std::nullopt) const {
        return std::make_unique<PreferencesDomain>(m_directory, "com.example.app", trustedOwner);
    }
    // Reads of the domain's file fail with this errno until the seam is cleared.
    void FailReads(int error) const {
        const std::string path = FilePath();
        FileReader::SetFaultForTests(
            [path, error](const std::string& read) { return read == path ? error : 0; });
    }

    std::string m_directory;
};

TEST_F(PreferencesDomainFailureTest, AReadErrorLeavesTheFileAloneAndKeepsTheChangeUntilAReadSucceeds) {
    const std::string original = R"({"a":1,"g":{"x":"y"}})";
    for (const int error : {EIO, EACCES, EMFILE, ENFILE}) {
        SCOPED_TRACE(error);
        flplatform::Preferences::ResetForTests();
        WriteFile(original);
        FailReads(error);
        fltest::LogCapture log;
        auto domain = NewDomain();

        // Unloaded: the domain's own changes over an empty domain, not the file's values.
        EXPECT_FALSE(domain->IsLoaded());
        EXPECT_FALSE(domain->CopyValue("a"));
        ASSERT_TRUE(domain->SetValue("b", Json::Value(2)));
        EXPECT_EQ(domain->CopyValue("b"), Json::Value(2));
        EXPECT_EQ(domain->CopyKeyList(), std::vector<std::string>{"b"});

        // Unwritable: nothing replaces, moves or renames the file while it cannot be read.
        EXPECT_FALSE(domain->Synchronize());
        EXPECT_FALSE(domain->Synchronize());
        EXPECT_EQ(ReadText(FilePath()), original);
        EXPECT_EQ(Entries(m_directory),
                  (std::vector<std::string>{"com.example.app.json", "com.example.app.json.lock"}));
        EXPECT_TRUE(domain->HasPendingChanges());
        EXPECT_EQ(log.Count(L"cannot be read"), 1u) << log.Text();
        EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain: " + flstd::Utf8ToWide(FilePath()) +
                                                    L" cannot be read (failed: " +
                                                    flstd::Utf8ToWide(std::strerror(error))))
            << log.Text();

        // Once the file reads again, the kept change joins what the file holds.
        FileReader::SetFaultForTests(nullptr);
        EXPECT_TRUE(domain->Synchronize());
        EXPECT_TRUE(domain->IsLoaded());
        EXPECT_FALSE(domain->HasPendingChanges());
        const Json::Value written = ParseFile(FilePath());
        EXPECT_EQ(written["a"], Json::Value(1));
        EXPECT_EQ(written["g"]["x"], Json::Value("y"));
        EXPECT_EQ(written["b"], Json::Value(2));
        EXPECT_EQ(domain->CopyValue("a"), Json::Value(1));
        fs::remove(FilePath() + ".lock");
    }
}

// A process that runs out of descriptors while it reads its preferences: the read fails (not corrupt), the
// change waits, the file stays as it is, and handling the failure (the log line with its formatting)
// finds the descriptors it needs, so the sanitizer build does not abort on a false "invalid vptr".
TEST_F(PreferencesDomainFailureTest, RunningOutOfDescriptorsWhileReadingLosesNothingAndDoesNotAbort) {
    const std::string original = R"({"a":1})";
    WriteFile(original);
    fltest::LogCapture log;
    FL_LOG(LogLevelError, L"the log file is open before the descriptors run out");
    flplatform::DescriptorReserve::Hold();
    ASSERT_TRUE(flplatform::DescriptorReserve::IsHeld());

    auto domain = NewDomain();
    bool loaded = true;
    bool set = false;
    bool synchronized = true;
    {
        struct rlimit old {};
        ::getrlimit(RLIMIT_NOFILE, &old);
        struct rlimit low = old;
        low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &low);
        std::vector<int> filler;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
        // From here on no descriptor is free but the reserve.
        loaded = domain->IsLoaded();
        set = domain->SetValue("b", Json::Value(2));
        synchronized = domain->Synchronize();
        for (const int fd : filler) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &old);
    }
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(set);
    EXPECT_FALSE(synchronized);
    EXPECT_EQ(ReadText(FilePath()), original);
    EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain: " + flstd::Utf8ToWide(FilePath()) +
                                                L" cannot be read (failed: Too many open files)"))
        << log.Text();

    ASSERT_TRUE(domain->Synchronize());
    EXPECT_EQ(ParseFile(FilePath())["a"], Json::Value(1));
    EXPECT_EQ(ParseFile(FilePath())["b"], Json::Value(2));
}

TEST_F(PreferencesDomainFailureTest, AReadErrorAfterALoadKeepsTheValuesAndWritesNothing) {
    WriteFile(R"({"a":1})");
    auto domain = NewDomain();
    ASSERT_EQ(domain->CopyValue("a"), Json::Value(1));
    FailReads(EIO);
    EXPECT_FALSE(domain->Synchronize());
    EXPECT_EQ(domain->CopyValue("a"), Json::Value(1));
    ASSERT_TRUE(domain->SetValue("b", Json::Value(2)));
    EXPECT_FALSE(domain->Synchronize());
    EXPECT_EQ(ReadText(FilePath()), R"({"a":1})");
    FileReader::SetFaultForTests(nullptr);
    EXPECT_TRUE(domain->Synchronize());
    EXPECT_EQ(ParseFile(FilePath())["b"], Json::Value(2));
}

TEST_F(PreferencesDomainFailureTest, ACorruptFileIsMovedAsideOnlyAfterItsReplacementExists) {
    const std::string truncated = R"({"a":1,"b":)";
    struct Case {
        const char* name;
        ReplaceStep stopAfter;
        bool asideExists;
    };
    const Case cases[] = {
        {"stop after the replacement was written", ReplaceStep::ReplacementWritten, false},
        {"stop after the corrupt file was kept aside", ReplaceStep::CorruptKeptAside, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_directory);
        ASSERT_EQ(::mkdir(m_directory.c_str(), 0700), 0);
        WriteFile(truncated);
        auto domain = NewDomain();
        ASSERT_TRUE(domain->SetValue("c", Json::Value(3)));
        PreferencesDomain::SetReplaceStepHookForTests([&](ReplaceStep step) { return step != c.stopAfter; });
        EXPECT_FALSE(domain->Synchronize());
        PreferencesDomain::SetReplaceStepHookForTests(nullptr);

        // The corrupt file is still under its name, and its replacement is complete beside it.
        EXPECT_EQ(ReadText(FilePath()), truncated);
        EXPECT_EQ(fs::exists(FilePath() + ".corrupt"), c.asideExists);
        if (c.asideExists) {
            EXPECT_EQ(ReadText(FilePath() + ".corrupt"), truncated);
        }
        std::string replacement;
        for (const auto& name : Entries(m_directory)) {
            if (name.rfind("com.example.app.json.tmp.", 0) == 0) replacement = m_directory + "/" + name;
        }
        ASSERT_FALSE(replacement.empty());
        EXPECT_EQ(ParseFile(replacement)["c"], Json::Value(3));
        EXPECT_TRUE(domain->HasPendingChanges());
    }

    // Without a stop the replacement ends up in place and the corrupt file beside it.
    auto domain = NewDomain();
    ASSERT_TRUE(domain->SetValue("c", Json::Value(3)));
    ASSERT_TRUE(domain->Synchronize());
    EXPECT_EQ(ParseFile(FilePath())["c"], Json::Value(3));
    EXPECT_EQ(ReadText(FilePath() + ".corrupt"), truncated);
}

TEST_F(PreferencesDomainFailureTest, OnlyAPrivateFileOfTheTrustedOwnerIsTrusted) {
    struct Case {
        const char* name;
        // Prepares the file {"Switch": true, "Plain": 5} and answers the owner to trust.
        std::function<uid_t(const std::string& file, const std::string& folder)> prepare;
        bool trusted;
    };
    const Case cases[] = {
        {"the owner's private file", [](const std::string&, const std::string&) { return ::getuid(); }, true},
        {"readable by others, written by the owner only",
         [](const std::string& file, const std::string&) {
             ::chmod(file.c_str(), 0644);
             return ::getuid();
         },
         true},
        {"another owner's file",
         [](const std::string& file, const std::string&) -> uid_t {
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(file.c_str(), 65534, 65534), 0);
                 return 0;
             }
             return ::getuid() + 1;
         },
         false},
        {"group-writable file",
         [](const std::string& file, const std::string&) {
             ::chmod(file.c_str(), 0660);
             return ::getuid();
         },
         false},
        {"group-writable folder",
         [](const std::string&, const std::string& folder) {
             ::chmod(folder.c_str(), 0770);
             return ::getuid();
         },
         false},
        {"symbolic link to a private file",
         [](const std::string& file, const std::string& folder) {
             const std::string real = folder + "/real.json";
             ::rename(file.c_str(), real.c_str());
             EXPECT_EQ(::symlink(real.c_str(), file.c_str()), 0);
             return ::getuid();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_directory);
        ASSERT_EQ(::mkdir(m_directory.c_str(), 0700), 0);
        WriteFile(R"({"Switch":true,"Plain":5})");
        const uid_t owner = c.prepare(FilePath(), m_directory);
        auto domain = NewDomain(owner);
        EXPECT_EQ(domain->IsTrusted(), c.trusted);
        EXPECT_EQ(domain->GetTrustProblem().empty(), c.trusted) << domain->GetTrustProblem();
        // The values are the domain's either way.
        EXPECT_EQ(domain->CopyValue("Plain"), Json::Value(5));
        EXPECT_EQ(domain->CopyValue("Switch"), Json::Value(true));
    }

    // No trusted owner, or no file: nothing to trust.
    EXPECT_FALSE(NewDomain()->IsTrusted());
    fs::remove(FilePath());
    auto domain = NewDomain(::geteuid());
    EXPECT_FALSE(domain->IsTrusted());
    // What the trusted owner's process wrote itself is trusted.
    ASSERT_TRUE(domain->SetValue("Switch", Json::Value(true)));
    ASSERT_TRUE(domain->Synchronize());
    EXPECT_TRUE(domain->IsTrusted());
    EXPECT_TRUE(NewDomain(::geteuid())->IsTrusted());
}

TEST_F(PreferencesDomainFailureTest, ALeafBelowAGroupWithAnEmptyNameIsNotTakenForATopLevelKey) {
    WriteFile(R"({"":{"Log_Level":5},"Log_Level":1,"G":{"":{"x":2}}})");
    auto domain = NewDomain();
    // The leaves below "" keep the empty segment in their keys, which name no readable path.
    EXPECT_EQ(domain->CopyLeafKeyList(), (std::vector<std::string>{"G\\\\x", "Log_Level", "\\Log_Level"}));
    EXPECT_EQ(domain->CopyValue("Log_Level"), Json::Value(1));
    EXPECT_FALSE(domain->CopyValue("\\Log_Level"));
    EXPECT_FALSE(domain->CopyValue("G\\x"));
}

TEST_F(PreferencesDomainFailureTest, TheFolderOfAnotherUserOrOpenToOthersIsNotWritten) {
    ASSERT_EQ(::chmod(m_directory.c_str(), 0777), 0);
    fltest::LogCapture log;
    auto domain = NewDomain();
    ASSERT_TRUE(domain->SetValue("k", Json::Value(1)));
    EXPECT_FALSE(domain->Synchronize());
    EXPECT_TRUE(domain->HasPendingChanges());
    EXPECT_TRUE(Entries(m_directory).empty());
    EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain::Synchronize: the folder of " +
                                                flstd::Utf8ToWide(FilePath()) +
                                                L" is not used: writable by group or others"))
        << log.Text();
    ASSERT_EQ(::chmod(m_directory.c_str(), 0700), 0);
    EXPECT_TRUE(domain->Synchronize());
}

}  // namespace
