#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Core/Session/MeetingInfo/MeetingSessionInformation.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Core/StatisticsEvents/Monitoring/CreateMeetingMonitoring.h"
#include "Core/StatisticsEvents/Monitoring/ExtendingJsonValueMeetingMonitoringWriter.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByEmbedding.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByKeyValues.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByTimeStamp.h"
#include "Support/CoreRuntime.h"

namespace {

using flmeetingmonitoring::IJsonValueMeetingMonitoringWriter;
using flsettings::SettingValue;

// The user settings hold every setting the chain reads; this one keeps its values in memory.
class TestUserSettings : public flshared::UserSettings {
public:
    using flshared::UserSettings::UserSettings;
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

// An extender that drops every record.
class DroppingExtender : public flmeetingmonitoring::IJsonMonitoringMessageExtender {
public:
    Json::Value Extend(const Json::Value&) override { return Json::Value(); }
};

Json::Value Record(const std::string& json) {
    Json::Value value;
    EXPECT_TRUE(JsonHelper::ReadFromString(json, value)) << json;
    return value;
}

// "YYYY-MM-DDTHH:MM:SS", optionally "." and six digits, then the suffix: the form of
// ^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?<suffix>$.
bool IsTimeText(const std::string& text, const std::string& suffix) {
    const std::string shape = "dddd-dd-ddTdd:dd:dd";
    auto fits = [](const std::string& part, const std::string& pattern) {
        if (part.size() != pattern.size()) return false;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const bool digit = part[i] >= '0' && part[i] <= '9';
            if (pattern[i] == 'd' ? !digit : part[i] != pattern[i]) return false;
        }
        return true;
    };
    if (text.size() < shape.size() + suffix.size()) return false;
    if (text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string body = text.substr(0, text.size() - suffix.size());
    return fits(body, shape) || fits(body, shape + ".dddddd");
}

class MeetingMonitoringTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        // Meeting monitoring exists only in the meeting-brand edition.
        flversion::SetEditionId(28);
        settings = std::make_shared<TestUserSettings>(L"UserSettings",
                                                      flshared::UserSettings::IdentifierSource{}, nullptr);
        settings->SetValueByLogic(L"Version", SettingValue(std::wstring(L"15.7.3")));
        network = std::make_shared<fltest::FakeSecureNetwork>();
        auto installed = network;
        flclientbase::SetGlobalCallbackHolder(
            [installed] { return std::static_pointer_cast<flsecurenetwork::ISecureNetwork>(installed); });
    }
    void TearDown() override {
        settings.reset();
        network.reset();
        CoreRuntime::TearDown();
    }

    void SetLevels(int32_t file, int32_t cloud) {
        settings->SetValueByLogic(L"MeetingMonitoringLevelFile", SettingValue(file));
        settings->SetValueByLogic(L"MeetingMonitoringLevelCloud", SettingValue(cloud));
    }

    std::unique_ptr<IJsonValueMeetingMonitoringWriter> NewChain(
        flhelper::ParticipantIdentifier participant = flhelper::ParticipantIdentifier(9, 5),
        const std::wstring& guid = L"{6F9619FF-8B86-D011-B42D-00C04FC964FF}") {
        const flmeetingsession::MeetingSessionInformation session(guid, L"192.0.2.10", participant);
        return flmeetingmonitoring::CreateMeetingMonitoring(session, settings);
    }

    // Drops the chain and lets every write posted to its strands run: the shared I/O service is stopped
    // (its queue drained) and replaced by a fresh one for what the test does next.
    static void Finish(std::unique_ptr<IJsonValueMeetingMonitoringWriter>& writer) {
        writer.reset();
        flasyncwrapper::StopGlobalIOService();
        flasyncwrapper::DestroyGlobalIOService();
        flasyncwrapper::ResetGlobalIOServiceForTests();
    }

    static std::string FilePath() {
        std::string directory = flstd::WideToUtf8(GetLogDirectory());
        if (!directory.empty() && directory.back() == '/') directory.pop_back();
        return directory + "/Gathra_MeetingMonitoring.log";
    }

    static std::vector<std::string> FileLines() {
        std::vector<std::string> lines;
        std::ifstream in(FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The only line of the file, after writing one record through a file-level chain.
    std::string LineFor(const Json::Value& record) {
        SetLevels(1, 0);
        auto writer = NewChain();
        writer->Write(record);
        Finish(writer);
        const auto lines = FileLines();
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? std::string() : lines.front();
    }

    // The record texts the monitoring provider received, after checking each command's form.
    std::vector<std::wstring> ProviderTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& sent : network->SentCommands()) {
            EXPECT_EQ(sent.targetId, 76u);
            EXPECT_EQ(sent.command.GetCommandClass(), 83);
            EXPECT_EQ(sent.command.GetCommandType(), 1);
            const auto [length, list] = sent.command.GetParamVectorOfString(1);
            EXPECT_EQ(list.size(), 1u);
            texts.insert(texts.end(), list.begin(), list.end());
        }
        return texts;
    }

    std::shared_ptr<TestUserSettings> settings;
    std::shared_ptr<fltest::FakeSecureNetwork> network;
};

TEST_F(MeetingMonitoringTest, BothLevelsZeroDropRecordsAtTheEndOfTheChain) {
    SetLevels(0, 0);
    auto writer = NewChain();
    for (int i = 0; i < 3; ++i) writer->Write(Record(R"({"Type":"SenderNetworkMetrics"})"));
    Finish(writer);

    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_EQ(network->SentCount(), 0u);
}

TEST_F(MeetingMonitoringTest, FileLevelAppendsOneLinePerRecordToAPrivateFile) {
    SetLevels(1, 0);
    auto writer = NewChain();
    writer->Write(Record(R"({"Type":"A"})"));
    writer->Write(Record(R"({"Type":"B"})"));
    writer->Write(Record(R"({"Type":"C"})"));
    Finish(writer);

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("Type":"A")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("Type":"B")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("Type":"C")"), std::string::npos);
    EXPECT_EQ(network->SentCount(), 0u);

    struct stat fileStat {};
    ASSERT_EQ(::stat(FilePath().c_str(), &fileStat), 0);
    EXPECT_EQ(fileStat.st_mode & 0777, 0600u);
    struct stat directoryStat {};
    ASSERT_EQ(::stat(std::filesystem::path(FilePath()).parent_path().c_str(), &directoryStat), 0);
    EXPECT_EQ(directoryStat.st_mode & 0777, 0700u);

    // The chain of a later meeting appends to the same file.
    auto second = NewChain();
    second->Write(Record(R"({"Type":"D"})"));
    Finish(second);
    lines = FileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(R"("Type":"A")"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("Type":"D")"), std::string::npos);
}

TEST_F(MeetingMonitoringTest, LineCarriesTheIdentityMembersInNameOrder) {
    struct Case {
        std::wstring publicIp;
        std::vector<std::string> members;
    };
    const std::vector<std::string> common = {"ClientLocalTime",       "ClientUtcTime",   "MeetingGUID",
                                             "MeetingProductVersion", "OSFamily",        "OSVersionString",
                                             "ParticipantID",         "RouterIPAddress", "Type"};
    std::vector<std::string> withAddress = common;
    withAddress.insert(withAddress.begin(), "ClientIPAddress");
    const std::vector<Case> cases = {{L"", common}, {L"203.0.113.7", withAddress}};

    for (const auto& c : cases) {
        SCOPED_TRACE(flstd::WideToUtf8(c.publicIp));
        std::filesystem::remove(FilePath());
        settings->SetValueByLogic(L"PublicIP", SettingValue(c.publicIp));
        const std::string line = LineFor(Record(R"({"Type":"SenderNetworkMetrics"})"));

        // No blank between the members; the system's version text may hold blanks of its own.
        std::string layout = line;
        const std::string osVersion = flstd::WideToUtf8(GetOsVersionString());
        if (const auto at = layout.find(osVersion); at != std::string::npos)
            layout.erase(at, osVersion.size());
        EXPECT_EQ(layout.find(' '), std::string::npos) << line;
        Json::Value parsed;
        ASSERT_TRUE(JsonHelper::ReadFromString(line, parsed)) << line;
        EXPECT_EQ(parsed.getMemberNames(), c.members);
        // The text lists the members in that same order.
        std::size_t last = 0;
        for (const auto& name : c.members) {
            const std::size_t at = line.find("\"" + name + "\":");
            ASSERT_NE(at, std::string::npos) << name;
            EXPECT_GE(at, last) << name;
            last = at;
        }

        EXPECT_EQ(parsed["Type"].asString(), "SenderNetworkMetrics");
        EXPECT_EQ(parsed["MeetingGUID"].asString(), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        EXPECT_EQ(parsed["MeetingProductVersion"].asString(), "15.7.3");
        EXPECT_EQ(parsed["RouterIPAddress"].asString(), "192.0.2.10");
        EXPECT_EQ(parsed["OSFamily"].asString(), "OSX");
        EXPECT_EQ(parsed["OSVersionString"].asString(), flstd::WideToUtf8(GetOsVersionString()));
        EXPECT_TRUE(IsTimeText(parsed["ClientUtcTime"].asString(), "UTC"))
            << parsed["ClientUtcTime"].asString();
        EXPECT_TRUE(IsTimeText(parsed["ClientLocalTime"].asString(), ""))
            << parsed["ClientLocalTime"].asString();
        if (!c.publicIp.empty()) {
            EXPECT_NE(line.find(R"("ClientIPAddress":"203.0.113.7")"), std::string::npos);
        }
    }
}

TEST_F(MeetingMonitoringTest, ChainMembersReplaceTheReportersOwn) {
    const std::string line = LineFor(Record(R"({"OSFamily":"x","MeetingGUID":"mine","Jitter":4})"));
    Json::Value parsed;
    ASSERT_TRUE(JsonHelper::ReadFromString(line, parsed)) << line;
    EXPECT_EQ(parsed["OSFamily"].asString(), "OSX");
    EXPECT_EQ(parsed["MeetingGUID"].asString(), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(parsed["Jitter"].asInt(), 4);
}

TEST_F(MeetingMonitoringTest, ReportersWritersOnTopOfTheChain) {
    SetLevels(1, 0);
    std::shared_ptr<IJsonValueMeetingMonitoringWriter> meeting = NewChain();

    // A reporter as the voice components build it: its metrics under its own key, with its type.
    auto type = std::make_unique<flmeetingmonitoring::JsonMonitoringMessageExtenderByKeyValues>();
    type->AddKeyValue(L"Type", L"SenderNetworkMetrics");
    auto typed = std::make_shared<flmeetingmonitoring::ExtendingJsonValueMeetingMonitoringWriter>(
        meeting, std::move(type));
    auto reporter = std::make_unique<flmeetingmonitoring::ExtendingJsonValueMeetingMonitoringWriter>(
        typed, std::make_unique<flmeetingmonitoring::JsonMonitoringMessageExtenderByEmbedding>(
                   L"SenderNetworkMetrics"));
    {
        // A writer whose extender answers null passes nothing on.
        flmeetingmonitoring::ExtendingJsonValueMeetingMonitoringWriter dropping(
            meeting, std::make_unique<DroppingExtender>());
        // Without an extender a writer passes the record as it is.
        flmeetingmonitoring::ExtendingJsonValueMeetingMonitoringWriter plain(meeting, nullptr);
        reporter->Write(Record(R"({"Jitter":4})"));
        dropping.Write(Record(R"({"Type":"Dropped"})"));
        plain.Write(Record(R"({"Type":"Plain"})"));
    }
    reporter.reset();
    typed.reset();
    meeting.reset();
    std::unique_ptr<IJsonValueMeetingMonitoringWriter> none;
    Finish(none);

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    Json::Value first;
    ASSERT_TRUE(JsonHelper::ReadFromString(lines[0], first)) << lines[0];
    EXPECT_EQ(first["Type"].asString(), "SenderNetworkMetrics");
    EXPECT_EQ(first["SenderNetworkMetrics"]["Jitter"].asInt(), 4);
    EXPECT_TRUE(first.isMember("MeetingGUID"));
    EXPECT_NE(lines[1].find(R"("Type":"Plain")"), std::string::npos);
}

TEST_F(MeetingMonitoringTest, ParticipantIdIsTheSignExtendedLowHalf) {
    struct Case {
        uint32_t low;
        const char* text;
    };
    const std::vector<Case> cases = {
        {5, "5"},
        {2147483647u, "2147483647"},
        {2147483648u, "18446744071562067968"},
        {0xFFFFFFFFu, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        std::filesystem::remove(FilePath());
        SetLevels(1, 0);
        auto writer = NewChain(flhelper::ParticipantIdentifier(0x12345678u, c.low));
        writer->Write(Record(R"({"Type":"T"})"));
        Finish(writer);
        const auto lines = FileLines();
        ASSERT_EQ(lines.size(), 1u);
        Json::Value parsed;
        ASSERT_TRUE(JsonHelper::ReadFromString(lines[0], parsed));
        EXPECT_EQ(parsed["ParticipantID"].asString(), c.text);
    }
}

TEST_F(MeetingMonitoringTest, CloudLevelSendsEachRecordAsOneProviderCommand) {
    SetLevels(0, 1);
    auto writer = NewChain();
    writer->Write(Record(R"({"Type":"A"})"));
    writer->Write(Record(R"({"Type":"B"})"));
    Finish(writer);

    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    const auto texts = ProviderTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find(LR"("Type":"A")"), std::wstring::npos);
    EXPECT_NE(texts[1].find(LR"("Type":"B")"), std::wstring::npos);

    // Parameter 1 is a list of one element: a 4-byte little-endian length, then the text as UTF-16LE.
    const auto sent = network->SentCommands();
    const flstd::ByteArrayWrapper raw = sent[0].command.GetParam(1);
    const std::string text = flstd::WideToUtf8(texts[0]);
    std::vector<uint8_t> expected;
    const auto byteLength = static_cast<uint32_t>(text.size() * 2);
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<uint8_t>(byteLength >> shift));
    for (char ch : text) {
        expected.push_back(static_cast<uint8_t>(ch));
        expected.push_back(0);
    }
    EXPECT_EQ(std::vector<uint8_t>(raw.GetData(), raw.GetData() + raw.GetLength()), expected);
}

TEST_F(MeetingMonitoringTest, FirstFailedProviderSendStopsTheProviderButNotTheFile) {
    struct Case {
        const char* name;
        std::vector<std::optional<int>> results;
        std::size_t sent;
    };
    const std::vector<Case> cases = {
        {"all succeed", {0, 0, 0}, 3},
        {"first fails", {3}, 1},
        {"second fails", {0, 8}, 2},
        {"shutdown fails the first", {13}, 1},
        // A send without an answer does not stop the sender.
        {"no answer", {fltest::FakeSecureNetwork::Never, fltest::FakeSecureNetwork::Never}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(FilePath());
        network = std::make_shared<fltest::FakeSecureNetwork>();
        auto installed = network;
        flclientbase::SetGlobalCallbackHolder(
            [installed] { return std::static_pointer_cast<flsecurenetwork::ISecureNetwork>(installed); });
        for (const auto& result : c.results) network->QueueResults({result});

        SetLevels(1, 1);
        auto writer = NewChain();
        writer->Write(Record(R"({"Type":"A"})"));
        writer->Write(Record(R"({"Type":"B"})"));
        writer->Write(Record(R"({"Type":"C"})"));
        Finish(writer);

        EXPECT_EQ(network->SentCount(), c.sent);
        EXPECT_EQ(FileLines().size(), 3u);
    }
}

TEST_F(MeetingMonitoringTest, UnopenableFileLeavesOnlyTheProvider) {
    // A plain file where the log directory should be: the monitoring file cannot be made.
    const std::string directory = std::filesystem::path(FilePath()).parent_path().string();
    std::filesystem::create_directories(std::filesystem::path(directory).parent_path());
    std::ofstream(directory) << "not a directory";

    SetLevels(1, 1);
    auto writer = NewChain();
    writer->Write(Record(R"({"Type":"A"})"));
    Finish(writer);

    EXPECT_EQ(ProviderTexts().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(directory));
}

TEST_F(MeetingMonitoringTest, WithoutSettingsTheAddressIsNoLongerAdded) {
    SetLevels(1, 0);
    settings->SetValueByLogic(L"PublicIP", SettingValue(std::wstring(L"203.0.113.7")));
    auto writer = NewChain();
    settings.reset();
    writer->Write(Record(R"({"Type":"A"})"));
    Finish(writer);

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    Json::Value parsed;
    ASSERT_TRUE(JsonHelper::ReadFromString(lines[0], parsed));
    EXPECT_FALSE(parsed.isMember("ClientIPAddress"));
    EXPECT_EQ(parsed["MeetingProductVersion"].asString(), "15.7.3");
    EXPECT_EQ(parsed["OSFamily"].asString(), "OSX");
}

TEST_F(MeetingMonitoringTest, RecordThatIsNoObjectPassesUnchanged) {
    // Members cannot be added to an array; the reporter's thread must not see an exception.
    SetLevels(1, 0);
    auto writer = NewChain();
    EXPECT_NO_THROW(writer->Write(Record(R"([1,2])")));
    Finish(writer);
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[1,2]");
}

// The stamp is the UTC time of the process-wide clock, set here through the simulated clock.
using MonitoringTimeStampTest = fltest::CoreRuntime;

TEST_F(MonitoringTimeStampTest, FormatsWithMicrosecondsOnlyWhenNotZero) {
    using boost::posix_time::microseconds;
    using boost::posix_time::ptime;
    using boost::posix_time::time_from_string;
    struct Case {
        ptime now;
        bool utc;
        const char* text;
    };
    // The local cases run in a fixed zone two hours east of UTC.
    const std::optional<std::string> savedZone =
        ::getenv("TZ") ? std::optional<std::string>(::getenv("TZ")) : std::nullopt;
    ::setenv("TZ", "XST-2", 1);
    ::tzset();
    const ptime whole = time_from_string("2024-03-05 14:07:09");
    const std::vector<Case> cases = {
        {whole, true, "2024-03-05T14:07:09UTC"},
        {whole + microseconds(250000), true, "2024-03-05T14:07:09.250000UTC"},
        {whole + microseconds(1), true, "2024-03-05T14:07:09.000001UTC"},
        {whole, false, "2024-03-05T16:07:09"},
        {whole + microseconds(250000), false, "2024-03-05T16:07:09.250000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        flmeetingmonitoring::JsonMonitoringMessageExtenderByTimeStamp extender(L"Stamp", c.utc);
        Time().SetWallClock(c.now);
        const Json::Value result = extender.Extend(Record(R"({"Type":"SenderNetworkMetrics"})"));
        EXPECT_EQ(result["Stamp"].asString(), c.text);
        EXPECT_EQ(result["Type"].asString(), "SenderNetworkMetrics");
    }
    if (savedZone) {
        ::setenv("TZ", savedZone->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(MonitoringExtenderTest, DefaultTimeStampIsLocalUnderItsOwnKey) {
    flmeetingmonitoring::JsonMonitoringMessageExtenderByTimeStamp extender;
    const Json::Value result = extender.Extend(Json::Value(Json::objectValue));
    ASSERT_TRUE(result.isMember("LocalTimeStamp"));
    EXPECT_TRUE(IsTimeText(result["LocalTimeStamp"].asString(), ""));
}

TEST(MonitoringExtenderTest, EmbeddingAndKeyValues) {
    flmeetingmonitoring::JsonMonitoringMessageExtenderByEmbedding embedding(L"PacketArrivalMetrics");
    EXPECT_EQ(JsonHelper::WriteToString(embedding.Extend(Record(R"({"Late":2})"))),
              R"({"PacketArrivalMetrics":{"Late":2}})");

    flmeetingmonitoring::JsonMonitoringMessageExtenderByKeyValues keyValues;
    keyValues.AddKeyValue(L"Type", L"PacketArrivalMetrics");
    EXPECT_EQ(JsonHelper::WriteToString(keyValues.Extend(Record(R"({"Type":"old","Late":2})"))),
              R"({"Late":2,"Type":"PacketArrivalMetrics"})");
}

}  // namespace
