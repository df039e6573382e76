#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MasterServerList/MasterServerList.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/StartupInfo/StartupInfo.h"
#include "Core/Helper/StartupInfo/StartupInfoOSX.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/Settings/MockSettings.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/System/DateFormatter.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::StartupInfo;

// The text has the shape: every '#' of the shape stands for one decimal digit, every other character for
// itself.
bool HasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '#' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

using ::testing::NiceMock;
using ::testing::Return;

const std::vector<std::wstring> kAllLabels = {L"Start:",
                                              L"Version:",
                                              L"Version short hash:",
                                              L"ID:",
                                              L"Loglevel:",
                                              L"Server:",
                                              L"IC:",
                                              L"CPU:",
                                              L"CPU extensions:",
                                              L"OS:",
                                              L"IP:",
                                              L"MID:",
                                              L"MIDv:",
                                              L"Proxy-Settings:",
                                              L"WebKit:",
                                              L"AppPath:",
                                              L"UID:"};

// The time-zone, locale and uid seams are set per test and taken out again; the environment's TZ is kept
// aside and restored.
class StartupInfoTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        if (const char* tz = std::getenv("TZ")) m_savedTz = tz;
        flhelper::ResetStartupHelpersForTests();
        flhelper::ResetClientIdStoreForTests();
        flplatform::DateFormatter::SetCurrentLocaleForTests("en_US");
        flversion::SetEditionId(10);
        m_log.emplace(Home());
        m_settings = std::make_shared<NiceMock<fltest::MockSettings>>();
    }

    void TearDown() override {
        m_settings.reset();
        m_log.reset();
        flhelper::ResetStartupHelpersForTests();
        flhelper::ResetClientIdStoreForTests();
        flplatform::DateFormatter::SetCurrentLocaleForTests(std::nullopt);
        flplatform::DateFormatter::SetSystemTimeZoneForTests(std::nullopt);
        flplatform::SetConsoleSeatFileForTests("");
        if (m_savedTz) {
            setenv("TZ", m_savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        CoreRuntime::TearDown();
    }

    static void SetTz(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    static flversion::BuildVersion Version(std::string hash = "abc1234") {
        return flversion::BuildVersion(15, 2, 345, L"", std::move(hash));
    }

    StartupInfo::Lines Collect(StartupInfo::MachineIdProvider provider = {},
                               const flversion::BuildVersion& version = Version()) {
        const auto info = StartupInfo::Create(m_settings, std::move(provider), L"Info (100)", version);
        EXPECT_NE(info, nullptr);
        return info ? StartupInfo::CollectLines(*info) : StartupInfo::Lines{};
    }

    static std::optional<std::wstring> ValueOf(const StartupInfo::Lines& lines, const std::wstring& label) {
        for (const auto& [name, value] : lines) {
            if (name == label) return value;
        }
        return std::nullopt;
    }

    static std::vector<std::wstring> LabelsOf(const StartupInfo::Lines& lines) {
        std::vector<std::wstring> labels;
        for (const auto& line : lines) labels.push_back(line.first);
        return labels;
    }

    // The header as the main log holds it: from the line break before "Start:" to the end of the "UID:"
    // line (empty when the log has no header).
    std::string LoggedHeader() const {
        const std::string text = m_log->Text();
        const size_t start = text.find("\nStart:");
        if (start == std::string::npos) return {};
        const size_t uid = text.find("\nUID:", start);
        if (uid == std::string::npos) return {};
        const size_t end = text.find('\n', uid + 1);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    }

    std::shared_ptr<NiceMock<fltest::MockSettings>> m_settings;
    std::optional<fltest::LogCapture> m_log;
    std::optional<std::string> m_savedTz;
};

TEST_F(StartupInfoTest, HeaderIsWrittenAtCriticalLevelWithoutTouchingTheLevel) {
    SetLogLevel(LogLevelCritical);
    std::vector<int> levelsSeen;
    const StartupInfo::MachineIdProvider provider = [&levelsSeen] {
        levelsSeen.push_back(GetLogLevel());
        return std::make_pair(std::wstring(L"mid-1"), std::wstring(L"2"));
    };

    StartupInfo::WriteLogHeader(m_settings, provider, Version());

    EXPECT_EQ(levelsSeen, std::vector<int>{LogLevelCritical});
    EXPECT_EQ(GetLogLevel(), LogLevelCritical);
    const std::string header = LoggedHeader();
    ASSERT_FALSE(header.empty()) << m_log->Text();
    EXPECT_NE(header.find("\nLoglevel:           Critical (400)\n"), std::string::npos) << header;
    // One record: the lines follow each other without a record prefix between them.
    EXPECT_EQ(m_log->Count(L"\nStart:"), 1U);
}

TEST_F(StartupInfoTest, LevelChangedWhileTheHeaderIsBuiltIsKept) {
    // Another thread (a settings change) sets the level while the lines are collected: the header must not
    // put its own idea of the level back afterwards.
    SetLogLevel(LogLevelCritical);
    const StartupInfo::MachineIdProvider provider = [] {
        SetLogLevel(LogLevelError);
        return std::make_pair(std::wstring(), std::wstring());
    };

    StartupInfo::WriteLogHeader(m_settings, provider, Version());

    EXPECT_EQ(GetLogLevel(), LogLevelError);
    EXPECT_FALSE(LoggedHeader().empty());
}

TEST_F(StartupInfoTest, LoggedHeaderLayout) {
    SetLogLevel(LogLevelCritical);
    StartupInfo::WriteLogHeader(
        m_settings, [] { return std::make_pair(std::wstring(L"m1d"), std::wstring(L"7")); }, Version());

    const std::string header = LoggedHeader();
    ASSERT_FALSE(header.empty()) << m_log->Text();
    // The record's text starts with a line break, so the first label starts a line of its own.
    ASSERT_EQ(header.front(), '\n');

    std::vector<std::wstring> labels;
    size_t at = 1;
    while (at < header.size()) {
        const size_t end = header.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = header.substr(at, end - at);
        at = end + 1;
        const size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << line;
        const std::string label = line.substr(0, colon + 1);
        ASSERT_LT(label.size(), StartupInfo::LabelWidth) << line;
        // The label, blanks up to column 20, then the value.
        ASSERT_GE(line.size(), StartupInfo::LabelWidth) << line;
        EXPECT_EQ(line.substr(colon + 1, StartupInfo::LabelWidth - label.size()),
                  std::string(StartupInfo::LabelWidth - label.size(), ' '))
            << line;
        labels.push_back(flstd::Utf8ToWide(label));
    }
    EXPECT_EQ(labels, kAllLabels);
    EXPECT_NE(header.find("\nVersion short hash: abc1234\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\nMID:                m1d\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\nMIDv:               7\n"), std::string::npos) << header;
}

TEST_F(StartupInfoTest, ComposeTextPadsLabelsToTwentyCharacters) {
    const StartupInfo::Lines lines = {
        {L"ID:", L"5"}, {L"Version short hash:", L"h"}, {L"Empty:", L""}, {L"A label of twenty ch:", L"x"}};
    EXPECT_EQ(StartupInfo::ComposeText(lines),
              L"\nID:                 5\n"
              L"Version short hash: h\n"
              L"Empty:              \n"
              L"A label of twenty ch: x\n");
    EXPECT_EQ(StartupInfo::ComposeText({}), L"\n");
}

TEST_F(StartupInfoTest, MachineIdLinesOnlyForNonEmptyTexts) {
    struct Case {
        std::wstring mid;
        std::wstring version;
        std::vector<std::wstring> expected;
    };
    const std::vector<Case> cases = {
        {L"", L"", {}},
        {L"m-1", L"", {L"MID:"}},
        {L"", L"3", {L"MIDv:"}},
        {L"m-1", L"3", {L"MID:", L"MIDv:"}},
    };
    for (const Case& c : cases) {
        const auto lines = Collect([&c] { return std::make_pair(c.mid, c.version); });
        std::vector<std::wstring> present;
        for (const std::wstring& label : {std::wstring(L"MID:"), std::wstring(L"MIDv:")}) {
            if (ValueOf(lines, label)) present.push_back(label);
        }
        EXPECT_EQ(present, c.expected) << flstd::WideToUtf8(c.mid) << "/" << flstd::WideToUtf8(c.version);
        if (!c.mid.empty()) {
            EXPECT_EQ(ValueOf(lines, L"MID:"), c.mid);
        }
        if (!c.version.empty()) {
            EXPECT_EQ(ValueOf(lines, L"MIDv:"), c.version);
        }
        // Without them the proxy line follows the addresses directly.
        std::vector<std::wstring> expectedLabels = kAllLabels;
        if (c.mid.empty()) std::erase(expectedLabels, L"MID:");
        if (c.version.empty()) std::erase(expectedLabels, L"MIDv:");
        EXPECT_EQ(LabelsOf(lines), expectedLabels);
    }
    // No provider at all counts as empty texts.
    const auto lines = Collect({});
    EXPECT_FALSE(ValueOf(lines, L"MID:"));
    EXPECT_FALSE(ValueOf(lines, L"MIDv:"));
}

TEST_F(StartupInfoTest, ProxyLine) {
    EXPECT_EQ(ValueOf(Collect(), L"Proxy-Settings:"), L"Type=0 IP= User=");

    ON_CALL(*m_settings, GetInt(std::wstring(L"Proxy_Type"))).WillByDefault(Return(1));
    ON_CALL(*m_settings, GetString(std::wstring(L"Proxy_IP")))
        .WillByDefault(Return(L"proxy.example.test:8080"));
    ON_CALL(*m_settings, GetString(std::wstring(L"ProxyUsername"))).WillByDefault(Return(L"alice"));
    EXPECT_EQ(ValueOf(Collect(), L"Proxy-Settings:"), L"Type=1 IP=proxy.example.test:8080 User=alice");
}

TEST_F(StartupInfoTest, VersionIdLevelAndIcLines) {
    ON_CALL(*m_settings, GetInt(std::wstring(L"ClientIC"))).WillByDefault(Return(-123));
    flhelper::SetValueForClientId(m_settings, 987654321, L"");

    const auto lines = Collect({}, Version("f00dcafe"));
    EXPECT_EQ(ValueOf(lines, L"Version:"), flversion::GetVersionWithEditionCode(Version("f00dcafe")));
    EXPECT_EQ(ValueOf(lines, L"Version short hash:"), L"f00dcafe");
    EXPECT_EQ(ValueOf(lines, L"ID:"), L"987654321");
    EXPECT_EQ(ValueOf(lines, L"Loglevel:"), L"Info (100)");
    EXPECT_EQ(ValueOf(lines, L"IC:"), L"-123");

    // A build without a hash: the label and its one blank stay.
    const auto noHash = Collect({}, Version(""));
    EXPECT_EQ(ValueOf(noHash, L"Version short hash:"), L"");
    EXPECT_NE(StartupInfo::ComposeText(noHash).find(L"\nVersion short hash: \n"), std::wstring::npos);
}

TEST_F(StartupInfoTest, ServerLineIsTheMasterListsAnswer) {
    struct Case {
        int32_t clientId;
        std::wstring gateway;
    };
    for (const Case& c : {Case{0, L"gw.example.test"}, Case{0x12345673, L""}}) {
        flhelper::MasterServerList::ResetForTests();
        ON_CALL(*m_settings, GetInt(std::wstring(L"ClientID"))).WillByDefault(Return(c.clientId));
        ON_CALL(*m_settings, GetString(std::wstring(L"Gatewayname"))).WillByDefault(Return(c.gateway));

        const auto server = ValueOf(Collect(), L"Server:");
        ASSERT_TRUE(server);
        EXPECT_FALSE(server->empty());
        EXPECT_EQ(*server, flhelper::MasterServerList::GetServerName(static_cast<uint32_t>(c.clientId),
                                                                     c.gateway, false));
        if (!c.gateway.empty()) {
            EXPECT_EQ(*server, c.gateway);
        }
    }
}

TEST_F(StartupInfoTest, PlatformLines) {
    auto lines = Collect();
    EXPECT_EQ(ValueOf(lines, L"WebKit:"), L"Safari= WebKit.framework=");
    const auto os = ValueOf(lines, L"OS:");
    ASSERT_TRUE(os);
    const std::wstring bits = sizeof(void*) == 8 ? L" (64-bit)" : L" (32-bit)";
    ASSERT_GE(os->size(), bits.size());
    EXPECT_EQ(os->substr(os->size() - bits.size()), bits);
    EXPECT_EQ(ValueOf(lines, L"UID:"), std::to_wstring(getuid()));

    const auto appPath = ValueOf(lines, L"AppPath:");
    ASSERT_TRUE(appPath);
    ASSERT_FALSE(appPath->empty());
    EXPECT_EQ(appPath->front(), L'/');
    EXPECT_NE(appPath->find(L"test_helper_startupinfo"), std::wstring::npos) << flstd::WideToUtf8(*appPath);

    flhelper::SetProcessOwnerUidForTests(flplatform::FLUserUtils_UnknownUID);
    EXPECT_EQ(ValueOf(Collect(), L"UID:"), L"4294967295");
}

TEST_F(StartupInfoTest, StartLineInUtc) {
    SetTz("UTC");
    const std::time_t before = std::time(nullptr);
    const auto start = ValueOf(Collect(), L"Start:");
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(start);

    const std::string text = flstd::WideToUtf8(*start);
    EXPECT_TRUE(HasShape(text, "####/##/## ##:##:##.### (UTC)")) << text;
    // The time shown is now, in UTC (the fixed-width form compares as text).
    const auto utcText = [](std::time_t t) {
        std::tm parts{};
        gmtime_r(&t, &parts);
        char buffer[32];
        std::strftime(buffer, sizeof(buffer), "%Y/%m/%d %H:%M:%S", &parts);
        return std::string(buffer);
    };
    EXPECT_GE(text.substr(0, 19), utcText(before));
    EXPECT_LE(text.substr(0, 19), utcText(after));
}

TEST_F(StartupInfoTest, ProcessZoneWinsOverTheSystemZone) {
    // The zone named next to the time is the one the time is shown in.
    flplatform::DateFormatter::SetSystemTimeZoneForTests("Asia/Tokyo");
    SetTz("UTC");
    EXPECT_EQ(flhelper::GetTimeZoneText(false), L" (UTC)");

    flhelper::ResetStartupHelpersForTests();
    unsetenv("TZ");
    tzset();
    EXPECT_EQ(flhelper::GetTimeZoneText(false), L" (GMT+9)");
    EXPECT_EQ(flhelper::GetTimeZoneText(true), L"Japan Standard Time (GMT+9)");
}

TEST_F(StartupInfoTest, TimeZoneTexts) {
    SetTz("UTC");
    EXPECT_EQ(flhelper::GetTimeZoneText(false), L" (UTC)");
    EXPECT_EQ(flhelper::GetTimeZoneText(true), L"Coordinated Universal Time (UTC)");

    // A zone with daylight-saving time names the half of the year in force, in both parts alike.
    flhelper::ResetStartupHelpersForTests();
    SetTz("America/New_York");
    const std::wstring longText = flhelper::GetTimeZoneText(true);
    EXPECT_TRUE(longText == L"Eastern Standard Time (EST)" || longText == L"Eastern Daylight Time (EDT)")
        << flstd::WideToUtf8(longText);
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    EXPECT_EQ(flhelper::GetTimeZoneText(false), parts.tm_isdst > 0 ? L" (EDT)" : L" (EST)");
}

TEST_F(StartupInfoTest, CurrentTimeForms) {
    SetTz("UTC");
    const std::string shortText = flstd::WideToUtf8(flhelper::FormatCurrentTime(true));
    const std::string longText = flstd::WideToUtf8(flhelper::FormatCurrentTime(false));
    EXPECT_TRUE(HasShape(shortText, "##/## ##:##:##.###")) << shortText;
    EXPECT_TRUE(HasShape(longText, "####/##/## ##:##:##.###")) << longText;
}

TEST_F(StartupInfoTest, WithoutSettings) {
    EXPECT_EQ(StartupInfo::Create(nullptr, {}, L"Info (100)", Version()), nullptr);

    SetLogLevel(LogLevelAll);
    StartupInfo::WriteLogHeader(nullptr, {}, Version());
    EXPECT_TRUE(LoggedHeader().empty());
    EXPECT_TRUE(m_log->Contains(LogLevelError, L"StartupInfo::WriteLogHeader: no settings"));
}

TEST_F(StartupInfoTest, CreateMakesThePlatformVariant) {
    const auto info = StartupInfo::Create(m_settings, {}, L"", Version());
    EXPECT_NE(std::dynamic_pointer_cast<flhelper::StartupInfoOSX>(info), nullptr);
}

TEST_F(StartupInfoTest, HeaderWithTheSettingsFacade) {
    // The program's own settings object, as the network start passes it.
    const auto settings =
        std::make_shared<flhelper::Settings>(L"MachineSettings", 0, flhelper::Settings::ConverterList{});
    SetLogLevel(LogLevelCritical);
    StartupInfo::WriteLogHeader(
        settings, [] { return std::make_pair(std::wstring(), std::wstring()); },
        flversion::GetProgramBuildVersion());

    const std::string header = LoggedHeader();
    ASSERT_FALSE(header.empty()) << m_log->Text();
    // The facade's own defaults answer (its registered proxy type is 1).
    const std::string proxy =
        "\nProxy-Settings:     Type=" + std::to_string(settings->GetInt(L"Proxy_Type")) +
        " IP=" + flstd::WideToUtf8(settings->GetString(L"Proxy_IP")) +
        " User=" + flstd::WideToUtf8(settings->GetString(L"ProxyUsername")) + "\n";
    EXPECT_NE(header.find(proxy), std::string::npos) << header;
    EXPECT_EQ(header.find("\nMID:"), std::string::npos);
    EXPECT_EQ(header.find("\nMIDv:"), std::string::npos);
    EXPECT_EQ(GetLogLevel(), LogLevelCritical);
}

TEST_F(StartupInfoTest, UserNames) {
    // A uid the user database does not know.
    uid_t unknown = 4000000000U;
    while (getpwuid(unknown) != nullptr) ++unknown;
    SetLogLevel(LogLevelAll);
    EXPECT_EQ(flhelper::GetUserNameForUid(unknown), L"unknown");
    EXPECT_TRUE(m_log->Contains(LogLevelWarning, L"uid unknown"));

    // Above 200 the line is not written.
    m_log->Clear();
    SetLogLevel(LogLevelError);
    EXPECT_EQ(flhelper::GetUserNameForUid(unknown), L"unknown");
    EXPECT_FALSE(m_log->Contains(L"uid unknown"));

    std::string expected;
    FILE* pipe = popen("id -un", "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) expected += buffer;
    ASSERT_EQ(pclose(pipe), 0);
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    EXPECT_EQ(flstd::WideToUtf8(flhelper::GetUserNameForUid(getuid())), expected);
}

TEST_F(StartupInfoTest, OwnerAndConsoleUids) {
    EXPECT_EQ(flhelper::GetProcessOwnerUid(), getuid());
    flhelper::SetProcessOwnerUidForTests(501);
    EXPECT_EQ(flhelper::GetProcessOwnerUid(), 501U);
    flhelper::SetProcessOwnerUidForTests(std::nullopt);
    EXPECT_EQ(flhelper::GetProcessOwnerUid(), getuid());

    const std::string seat = Home() + "/seat0";
    FILE* file = std::fopen(seat.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("IS_SEAT0=1\nACTIVE_UID=1234\n", file);
    std::fclose(file);
    flplatform::SetConsoleSeatFileForTests(seat);
    EXPECT_EQ(flhelper::GetConsoleUidChecked(), 1234U);
    flplatform::SetConsoleSeatFileForTests(Home() + "/no-such-seat");
    EXPECT_EQ(flhelper::GetConsoleUidChecked(), flplatform::FLUserUtils_UnknownUID);
}

}  // namespace
