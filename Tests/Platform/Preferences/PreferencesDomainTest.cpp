#include <gtest/gtest.h>
#include <json/value.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::PreferencesDomain;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

Json::Value ParseFile(const std::string& path) {
    Json::Value root;
    EXPECT_TRUE(JsonHelper::ReadFromString(ReadText(path), root)) << path;
    return root;
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class PreferencesDomainTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::Preferences::ResetForTests();
        m_directory = Home() + "/prefs/root";
    }
    void TearDown() override {
        flplatform::Preferences::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::string FilePath() const { return m_directory + "/com.example.app.json"; }
    std::unique_ptr<PreferencesDomain> NewDomain() const {
        return std::make_unique<PreferencesDomain>(m_directory, "com.example.app");
    }

    std::string m_directory;
};

TEST_F(PreferencesDomainTest, NestedKeysBecomeGroupsInAPrivateFileThatAnotherViewReadsBack) {
    auto domain = NewDomain();
    ASSERT_TRUE(domain->SetValue("MultiMedia\\VideoSrc\\Mac", Json::Value("FaceTime")));
    ASSERT_TRUE(domain->SetValue("MultiMedia\\Volume", Json::Value(7)));
    // Nothing reaches the file before Synchronize, but this process sees the change at once.
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_EQ(domain->CopyValue("MultiMedia\\VideoSrc\\Mac"), Json::Value("FaceTime"));
    EXPECT_TRUE(domain->HasPendingChanges());
    ASSERT_TRUE(domain->Synchronize());
    EXPECT_FALSE(domain->HasPendingChanges());

    const Json::Value file = ParseFile(FilePath());
    EXPECT_EQ(file["MultiMedia"]["VideoSrc"]["Mac"], Json::Value("FaceTime"));
    EXPECT_EQ(file["MultiMedia"]["Volume"], Json::Value(7));
    EXPECT_EQ(Mode(FilePath()), 0600u);
    EXPECT_EQ(Mode(m_directory), 0700u);
    EXPECT_EQ(Mode(Home() + "/prefs"), 0700u);
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(m_directory)) {
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
    }

    auto reader = NewDomain();
    EXPECT_EQ(reader->CopyValue("MultiMedia\\VideoSrc\\Mac"), Json::Value("FaceTime"));
    EXPECT_TRUE(reader->CopyValue("MultiMedia")->isObject());
    EXPECT_EQ(reader->CopyKeyList(), std::vector<std::string>{"MultiMedia"});
    EXPECT_EQ(reader->CopyLeafKeyList(),
              (std::vector<std::string>{"MultiMedia\\VideoSrc\\Mac", "MultiMedia\\Volume"}));
    EXPECT_FALSE(reader->CopyValue("MultiMedia\\VideoSrc\\Win"));
    EXPECT_FALSE(reader->CopyValue("Missing"));
}

TEST_F(PreferencesDomainTest, OnlyPlainApplicationIdsNameADomain) {
    const std::vector<std::string> valid{"com.example.app", "a", "A-b_c.9", "x..y", std::string(200, 'a')};
    for (const auto& id : valid) EXPECT_TRUE(PreferencesDomain::IsValidApplicationId(id)) << id;
    const std::vector<std::string> invalid{
        "",     "../x",       "..", ".hidden", "a/b", "a\\b", "a b", "caf\xc3\xa9", std::string(201, 'a'),
        "a\nb", "/etc/passwd"};
    for (const auto& id : invalid) {
        EXPECT_FALSE(PreferencesDomain::IsValidApplicationId(id)) << id;
        EXPECT_THROW(PreferencesDomain domain(m_directory, id), flstd::CException) << id;
        EXPECT_THROW(flplatform::Preferences::GetDomain(id, flplatform::PreferencesUser::CurrentUser,
                                                        flplatform::PreferencesHost::AnyHost),
                     flstd::CException)
            << id;
    }
    EXPECT_FALSE(flplatform::Preferences::SetValue("k", Json::Value(1), "../x",
                                                   flplatform::PreferencesUser::CurrentUser,
                                                   flplatform::PreferencesHost::AnyHost));
    EXPECT_FALSE(fs::exists(Home() + "/Library/x.json"));
}

TEST_F(PreferencesDomainTest, KeysWithEmptyOrDollarSegmentsAreRefused) {
    fltest::LogCapture log;
    auto domain = NewDomain();
    std::string deep = "a";
    for (int i = 0; i < 32; ++i) deep += "\\a";  // 33 segments
    for (const std::string& key :
         std::vector<std::string>{"", "\\a", "a\\", "a\\\\b", "$data", "a\\$enc", "bad\xff", deep}) {
        EXPECT_FALSE(domain->SetValue(key, Json::Value(1))) << key;
        EXPECT_FALSE(domain->CopyValue(key)) << key;
    }
    EXPECT_FALSE(domain->HasPendingChanges());
    EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain::SetValue: invalid key"));
}

TEST_F(PreferencesDomainTest, ValuesWithoutAFileFormAreRefused) {
    auto domain = NewDomain();
    Json::Value nestedTooDeep(1);
    for (size_t i = 0; i < flplatform::PreferenceValues::MaxValueDepth; ++i) {
        Json::Value list(Json::arrayValue);
        list.append(nestedTooDeep);
        nestedTooDeep = list;
    }
    Json::Value dollarGroup(Json::objectValue);
    dollarGroup["x"]["$weird"] = 1;  // a typed leaf whose member is no text
    Json::Value badKeyGroup(Json::objectValue);
    badKeyGroup["ok\xfe"] = 1;
    const std::vector<Json::Value> refused{Json::Value(),
                                           Json::Value("not UTF-8 \xff"),
                                           badKeyGroup,
                                           Json::Value(std::numeric_limits<double>::quiet_NaN()),
                                           Json::Value(std::numeric_limits<double>::infinity()),
                                           nestedTooDeep,
                                           dollarGroup};
    for (const auto& value : refused) EXPECT_FALSE(domain->SetValue("k", value)) << value.toStyledString();
    EXPECT_FALSE(domain->HasPendingChanges());
}

TEST_F(PreferencesDomainTest, ANameIsNeverBothAValueAndAGroup) {
    fltest::LogCapture log;
    auto domain = NewDomain();
    ASSERT_TRUE(domain->SetValue("A\\B", Json::Value(1)));
    // A value would drop the group's settings; a key below a value has no place.
    EXPECT_FALSE(domain->SetValue("A", Json::Value(2)));
    EXPECT_FALSE(domain->SetValue("A\\B\\C", Json::Value(3)));
    EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain::SetValue: refused to set 'A'"));
    EXPECT_EQ(domain->CopyValue("A\\B"), Json::Value(1));

    // A whole group may replace a group, and removing the last key of a group removes the group.
    Json::Value group(Json::objectValue);
    group["C"] = "c";
    EXPECT_TRUE(domain->SetValue("A", group));
    EXPECT_FALSE(domain->CopyValue("A\\B"));
    EXPECT_TRUE(domain->SetValue("A\\C", std::nullopt));
    EXPECT_FALSE(domain->CopyValue("A"));
    // Removing what is not there is no error.
    EXPECT_TRUE(domain->SetValue("A\\C", std::nullopt));
    EXPECT_TRUE(domain->SetValue("Z\\Y\\X", std::nullopt));
    ASSERT_TRUE(domain->Synchronize());
    EXPECT_EQ(ReadText(FilePath()), "{}");
}

TEST_F(PreferencesDomainTest, AnotherViewSeesChangesAfterSynchronizeAndNeitherLosesTheOthers) {
    auto first = NewDomain();
    auto second = NewDomain();
    ASSERT_TRUE(first->SetValue("Shared", Json::Value("one")));
    ASSERT_TRUE(first->Synchronize());
    EXPECT_EQ(second->CopyValue("Shared"), Json::Value("one"));

    ASSERT_TRUE(first->SetValue("Shared", Json::Value("two")));
    ASSERT_TRUE(first->SetValue("OnlyFirst", Json::Value(true)));
    ASSERT_TRUE(first->Synchronize());
    // The second view still answers from what it read.
    EXPECT_EQ(second->CopyValue("Shared"), Json::Value("one"));
    ASSERT_TRUE(second->SetValue("OnlySecond", Json::Value(2)));
    ASSERT_TRUE(second->Synchronize());
    EXPECT_EQ(second->CopyValue("Shared"), Json::Value("two"));
    EXPECT_EQ(second->CopyValue("OnlyFirst"), Json::Value(true));

    ASSERT_TRUE(first->Synchronize());
    EXPECT_EQ(first->CopyValue("OnlySecond"), Json::Value(2));
}

TEST_F(PreferencesDomainTest, ConcurrentWritersThroughSeparateViewsLoseNoUpdate) {
    constexpr int kWriters = 4;
    constexpr int kWrites = 15;
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([this, w] {
            // Each view has its own descriptor, so the file lock separates them as it separates processes.
            auto domain = NewDomain();
            for (int i = 0; i < kWrites; ++i) {
                EXPECT_TRUE(
                    domain->SetValue("W" + std::to_string(w) + "\\K" + std::to_string(i), Json::Value(i)));
                EXPECT_TRUE(domain->Synchronize());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    auto reader = NewDomain();
    EXPECT_EQ(reader->CopyLeafKeyList().size(), static_cast<size_t>(kWriters * kWrites));
}

TEST_F(PreferencesDomainTest, UnreadableFilesReadAsEmptyAndAreKeptAsideBeforeTheNextWrite) {
    struct Case {
        const char* what;
        std::string content;
    };
    const std::vector<Case> cases{
        {"malformed", "{\"a\": 1,"},
        {"not an object", "[1, 2]"},
        {"duplicate keys", "{\"a\": 1, \"a\": 2}"},
        {"nested beyond the reader's limit", std::string(150, '[') + std::string(150, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        flplatform::Preferences::ResetForTests();
        fs::remove_all(m_directory);
        WriteText(FilePath(), c.content);
        fltest::LogCapture log;
        auto domain = NewDomain();
        EXPECT_FALSE(domain->CopyValue("a"));
        EXPECT_TRUE(domain->CopyKeyList().empty());
        EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain: " + flstd::Utf8ToWide(FilePath())));
        EXPECT_TRUE(log.Contains(L"read as empty"));
        // Reading alone changes nothing on disk.
        EXPECT_EQ(ReadText(FilePath()), c.content);

        ASSERT_TRUE(domain->SetValue("b", Json::Value(2)));
        ASSERT_TRUE(domain->Synchronize());
        EXPECT_EQ(ReadText(FilePath() + ".corrupt"), c.content);
        EXPECT_EQ(ParseFile(FilePath())["b"], Json::Value(2));
    }
}

TEST_F(PreferencesDomainTest, AnEarlierCorruptCopyIsNotOverwritten) {
    WriteText(FilePath() + ".corrupt", "first");
    WriteText(FilePath(), "second");
    auto domain = NewDomain();
    ASSERT_TRUE(domain->SetValue("k", Json::Value(1)));
    ASSERT_TRUE(domain->Synchronize());
    EXPECT_EQ(ReadText(FilePath() + ".corrupt"), "first");
    EXPECT_EQ(ReadText(FilePath() + ".corrupt.1"), "second");
}

TEST_F(PreferencesDomainTest, AFileAboveTheSizeCapIsNotRead) {
    fs::create_directories(m_directory);
    {
        std::ofstream out(FilePath(), std::ios::binary);
        out << "{\"a\":\"" << std::string(PreferencesDomain::MaxFileSize, 'x') << "\"}";
    }
    fltest::LogCapture log;
    auto domain = NewDomain();
    EXPECT_FALSE(domain->CopyValue("a"));
    EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain: " + flstd::Utf8ToWide(FilePath())));
    EXPECT_TRUE(log.Contains(L"bytes, read as empty"));

    // Nor is a file written that could not be read back.
    fs::remove(FilePath());
    auto writer = NewDomain();
    ASSERT_TRUE(writer->SetValue("big", Json::Value(std::string(PreferencesDomain::MaxFileSize, 'y'))));
    EXPECT_FALSE(writer->Synchronize());
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_TRUE(writer->HasPendingChanges());
}

TEST_F(PreferencesDomainTest, ADirectoryInPlaceOfTheFileIsReportedAndNothingIsLost) {
    fs::create_directories(FilePath());
    fltest::LogCapture log;
    auto domain = NewDomain();
    EXPECT_TRUE(domain->CopyKeyList().empty());
    ASSERT_TRUE(domain->SetValue("k", Json::Value(1)));
    // The directory is moved aside like any unreadable file, and the value is written.
    EXPECT_TRUE(domain->Synchronize());
    EXPECT_TRUE(fs::is_directory(FilePath() + ".corrupt"));
    EXPECT_EQ(ParseFile(FilePath())["k"], Json::Value(1));
}

TEST_F(PreferencesDomainTest, AFolderThatCannotBeCreatedKeepsTheChangesPending) {
    WriteText(Home() + "/blocker", "a file where the folder should be");
    PreferencesDomain domain(Home() + "/blocker/sub", "com.example.app");
    ASSERT_TRUE(domain.SetValue("k", Json::Value(1)));
    EXPECT_FALSE(domain.Synchronize());
    EXPECT_TRUE(domain.HasPendingChanges());
    EXPECT_EQ(domain.CopyValue("k"), Json::Value(1));
}

TEST_F(PreferencesDomainTest, SynchronizeWithoutChangesCreatesNothing) {
    auto domain = NewDomain();
    EXPECT_TRUE(domain->Synchronize());
    EXPECT_FALSE(fs::exists(m_directory));
}

TEST_F(PreferencesDomainTest, DataLeavesCarryBytesAndAreNotGroups) {
    const std::vector<uint8_t> bytes{0, 1, 2, 0xFE, 0xFF};
    const Json::Value leaf = flplatform::PreferenceValues::MakeData(bytes);
    EXPECT_EQ(leaf, [] {
        Json::Value expected(Json::objectValue);
        expected["$data"] = "AAEC/v8=";
        return expected;
    }());
    EXPECT_EQ(flplatform::PreferenceValues::GetData(leaf), bytes);
    EXPECT_TRUE(flplatform::PreferenceValues::IsTypedLeaf(leaf));
    EXPECT_FALSE(flplatform::PreferenceValues::IsGroup(leaf));
    EXPECT_FALSE(flplatform::PreferenceValues::GetData(Json::Value("AAEC")));

    auto domain = NewDomain();
    ASSERT_TRUE(domain->SetValue("G\\Bytes", leaf));
    ASSERT_TRUE(domain->Synchronize());
    EXPECT_EQ(NewDomain()->CopyLeafKeyList(), std::vector<std::string>{"G\\Bytes"});
    // A key below a data leaf would make it a group: refused.
    EXPECT_FALSE(domain->SetValue("G\\Bytes\\x", Json::Value(1)));
}

class PreferencesScopeTest : public PreferencesDomainTest {};

TEST_F(PreferencesScopeTest, EachScopeHasItsFolder) {
    using flplatform::Preferences;
    using flplatform::PreferencesHost;
    using flplatform::PreferencesUser;
    const std::string user = Home() + "/Library/Preferences";
    const std::string machine = Home() + "/MachineConfiguration/Preferences";
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::CurrentUser, PreferencesHost::AnyHost), user);
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::CurrentUser, PreferencesHost::CurrentHost),
              user + "/ByHost");
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::AnyUser, PreferencesHost::CurrentHost),
              machine);
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::AnyUser, PreferencesHost::AnyHost), machine);
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::None, PreferencesHost::AnyHost), "");
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::CurrentUser, PreferencesHost::None), "");
    EXPECT_THROW(Preferences::GetDomain("com.example.app", PreferencesUser::None, PreferencesHost::None),
                 flstd::CException);

    Preferences::SetMachineDirectory(Home() + "/machine");
    EXPECT_EQ(Preferences::GetDomainDirectory(PreferencesUser::AnyUser, PreferencesHost::CurrentHost),
              Home() + "/machine");
    Preferences::SetMachineDirectory("");
    EXPECT_EQ(Preferences::GetMachineDirectory(), machine);
}

TEST_F(PreferencesScopeTest, TheProcessSharesOneDomainPerScopeAndTheFreeFunctionsUseIt) {
    using flplatform::Preferences;
    using flplatform::PreferencesHost;
    using flplatform::PreferencesUser;
    const auto a =
        Preferences::GetDomain("com.example.app", PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    const auto b =
        Preferences::GetDomain("com.example.app", PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    const auto host =
        Preferences::GetDomain("com.example.app", PreferencesUser::CurrentUser, PreferencesHost::CurrentHost);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, host);

    ASSERT_TRUE(Preferences::SetValue("K", Json::Value(3), "com.example.app", PreferencesUser::CurrentUser,
                                      PreferencesHost::CurrentHost));
    EXPECT_EQ(host->CopyValue("K"), Json::Value(3));
    EXPECT_FALSE(a->CopyValue("K"));
    EXPECT_EQ(Preferences::CopyKeyList("com.example.app", PreferencesUser::CurrentUser,
                                       PreferencesHost::CurrentHost),
              std::vector<std::string>{"K"});
    ASSERT_TRUE(Preferences::Synchronize("com.example.app", PreferencesUser::CurrentUser,
                                         PreferencesHost::CurrentHost));
    EXPECT_EQ(ParseFile(Home() + "/Library/Preferences/ByHost/com.example.app.json")["K"], Json::Value(3));
    EXPECT_EQ(Preferences::CopyValue("K", "com.example.app", PreferencesUser::CurrentUser,
                                     PreferencesHost::CurrentHost),
              Json::Value(3));
}

}  // namespace
