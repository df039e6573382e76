#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/SettingsConverterBase.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesScope.h"
#include "Platform/System/UserDefaults.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

namespace Names = flhelper::SettingsNames;
using flhelper::Settings;
using flhelper::SettingsIPCContainer;
using flsettings::ConvertedSetting;
using flsettings::ConvertedSettings;
using flsettings::PropertyChangedBy;
using flsettings::PropertyFlags;
using flsettings::SettingValue;

flstd::ByteArrayTuple Bytes(const std::string& bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

SettingValue Text(const wchar_t* text) { return SettingValue(std::wstring(text)); }
SettingValue Int(int32_t value) { return SettingValue(value); }

// Answers every key with one entry named after it and remembers the context it was handed.
class RecordingConverter : public flsettings::ISettingsConverter {
public:
    ConvertedSettings Convert(const std::wstring& key, const SettingValue& value,
                              uint8_t flagByte) const override {
        return {ConvertedSetting{L"Recorded " + key, value, flagByte}};
    }
    ConvertedSettings ConvertWithContext(
        const std::wstring& key, const SettingValue& value, uint8_t flagByte,
        const flsettings::SettingsConversionContext& context) const override {
        contexts.push_back(context.has_value() ? std::any_cast<int>(context) : -1);
        return Convert(key, value, flagByte);
    }
    mutable std::vector<int> contexts;
};

class SettingsTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flplatform::UserDefaults::ResetForTests();
        fltest::CoreRuntime::TearDown();
    }

    static std::unique_ptr<Settings> NewSettings(const Settings::ConverterList& converters = {}) {
        return std::make_unique<Settings>(L"TestSettings", 0, converters);
    }

    // A new object that has read what the settings storage holds.
    static std::unique_ptr<Settings> ReloadedSettings() {
        auto settings = NewSettings();
        EXPECT_TRUE(settings->MarkChangedAndStore(flhelper::CreatePlistStorage(1, true), 0));
        return settings;
    }

    std::string PolicyRoot() const { return Home() + "/policies"; }
    flsettings::PolicyLoader::Options PolicyOptions() const { return {PolicyRoot(), ::getuid()}; }

    // The administrator's policy file of the settings domain (owned by the test's user, who stands for the
    // administrator, and writable by nobody else).
    void WritePolicy(const std::string& json) const {
        std::filesystem::create_directories(PolicyRoot());
        const std::string path =
            PolicyRoot() + "/" + flhelper::SettingsDomainDefinitions::settingsPListName() + ".json";
        {
            std::ofstream out(path, std::ios::trunc);
            out << json;
        }
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    }

    // Every file below the home, with its content.
    std::vector<std::pair<std::string, std::string>> FilesBelowHome() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            files.emplace_back(entry.path().string(), content.str());
        }
        return files;
    }
};

struct CoreRow {
    const wchar_t* name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

const std::vector<CoreRow>& CoreTable() {
    static const std::vector<CoreRow> rows = {
        // 0x20C000046D with the stored-encrypted bit (0x80 of the upper half).
        {L"DeviceAuthenticationToken", SettingValue(flstd::ByteArrayTuple{}), 0xA0C000046D},
        {L"RequestDeviceAuthenticationToken", SettingValue(true), 0x101000110D},
        {L"ClientIC", Int(0), 0x24000060D},
        {L"ClientID", Int(0), 0x240000001},
        {L"Gatewayname", Text(L""), 0x840001109},
        {L"KeepAliveServerName", Text(L""), 0x840001109},
        {L"LogLevelVerboseStarted", Text(L""), 0x840001709},
        {L"Logging", SettingValue(true), 0x1020015109},
        {L"Log_Level", Int(100), 0x240005109},
        {L"Version", Text(L""), 0x88000064D},
        {L"PreviousVersion", Text(L""), 0x88000066D},
        {L"Uses_CustomServer", SettingValue(false), 0x1040000008},
        {L"IPC_Port_Service", Int(5939), 0x24000400D},
        {L"UseTestMasterKeys", SettingValue(false), 0x101000110D},
        {L"Service_Installation_Status", Int(0), 0x240001709},
        {L"MIDVersion", Int(0), 0x240002601},
        {L"MIDBetaVersion", Int(0), 0x240001321},
        {L"MIDAttractionGUID", Text(L""), 0x840002605},
        {L"MIDAttractionGUIDBackup", Text(L""), 0x840001705},
        {L"MIDInitiativeGUID", Text(L""), 0x840002605},
        {L"MIDForceUpdate", Int(0), 0x240002205},
        {L"ProxyUsername", Text(L""), 0x84000190D},
        {L"Proxy_Type", Int(1), 0x22000190D},
        {L"Proxy_IP", Text(L""), 0x82000190D},
        {L"SharedMemoryIPC", SettingValue(false), 0x1010005109},
        {L"SharedMemoryIPCFallback", SettingValue(true), 0x1010005109},
        {L"EnableIPv6DNSResolution", SettingValue(true), 0x1010001929},
        {L"CurlVerboseLogging", SettingValue(false), 0x1010000609},
        {L"EnabledProxyAuthMethods", Int(-1), 0x210001929},
    };
    return rows;
}

TEST_F(SettingsTest, FreshObjectAnswersTheCoreDefaults) {
    const auto settings = NewSettings();
    EXPECT_EQ(settings->GetInt(Names::Log_Level), 100);
    EXPECT_EQ(settings->GetInt(Names::IPC_Port_Service), 5939);
    EXPECT_EQ(settings->GetInt(Names::Proxy_Type), 1);
    EXPECT_EQ(settings->GetInt(Names::EnabledProxyAuthMethods), -1);
    EXPECT_TRUE(settings->GetBool(Names::Logging));
    EXPECT_TRUE(settings->GetBool(Names::SharedMemoryIPCFallback));
    EXPECT_EQ(settings->GetPropertyAttribute(Names::ClientID), 0x240000001u);
    EXPECT_EQ(settings->GetCachedClientId(), 0);
    EXPECT_EQ(settings->GetCachedVersion(), L"");
    EXPECT_EQ(settings->GetName(), L"TestSettings");
    EXPECT_FALSE(settings->IsLoaded());
    EXPECT_FALSE(settings->HasEnforcedDomains());
}

TEST_F(SettingsTest, RegistersEveryCorePropertyWithItsDefaultAndFlags) {
    const auto settings = NewSettings();
    for (const CoreRow& row : CoreTable()) {
        SCOPED_TRACE(flstd::WideToUtf8(row.name));
        EXPECT_TRUE(settings->IsRegistered(row.name));
        EXPECT_EQ(settings->GetPropertyAttribute(row.name), row.flags);
        EXPECT_EQ(settings->LookupPropertyEntry(row.name), row.defaultValue);
        EXPECT_EQ(settings->GetValue(row.name), row.defaultValue);
    }
    EXPECT_TRUE(
        flsettings::IsStoredEncrypted(settings->GetPropertyAttribute(Names::DeviceAuthenticationToken)));

    // The walk over all properties meets exactly these, in name order.
    std::vector<std::wstring> expected;
    for (const CoreRow& row : CoreTable()) expected.emplace_back(row.name);
    std::sort(expected.begin(), expected.end());
    std::vector<std::wstring> visited;
    settings->ApplyPropertyContainer(
        [&](const std::wstring& name, PropertyFlags flags, const SettingValue&) {
            visited.push_back(name);
            EXPECT_EQ(flags, settings->GetPropertyAttribute(name));
        },
        true);
    EXPECT_EQ(visited, expected);
}

TEST_F(SettingsTest, WritesByLogicNeedAName) {
    const auto settings = NewSettings();
    int unnamedChanges = 0;
    settings->ConnectValueChanged(
        L"", [&](const std::wstring&, const SettingValue&) { ++unnamedChanges; }, false);
    std::vector<PropertyChangedBy> sources;
    settings->ConnectPropertySignalWithFlag(
        Names::Log_Level, [&](PropertyChangedBy changedBy) { sources.push_back(changedBy); }, false);

    settings->SetValueByLogic(L"", Int(5));
    EXPECT_EQ(unnamedChanges, 0);
    EXPECT_TRUE(settings->GetValue(L"").IsUndefined());

    settings->SetValueByLogic(Names::Log_Level, Int(200));
    EXPECT_EQ(settings->GetInt(Names::Log_Level), 200);
    EXPECT_EQ(sources, std::vector<PropertyChangedBy>{PropertyChangedBy::Logic});
}

TEST_F(SettingsTest, RemoteableWriteSkipsEmptyNamesAndEnforcedProperties) {
    WritePolicy(R"({"EnableLogging": false})");
    const auto settings = NewSettings();
    ASSERT_EQ(settings->ReloadPolicies(PolicyOptions()), 1u);
    int changes = 0;
    const auto count = [&](const std::wstring&, const SettingValue&) { ++changes; };
    settings->ConnectValueChanged(L"", count, false);
    settings->ConnectValueChanged(Names::Logging, count, false);
    std::vector<PropertyChangedBy> sources;
    settings->ConnectPropertySignalWithFlag(
        Names::Proxy_Type, [&](PropertyChangedBy changedBy) { sources.push_back(changedBy); }, false);

    settings->SetRemoteableValue(L"", SettingValue(), Int(3));
    settings->SetRemoteableValue(Names::Logging, SettingValue(false), SettingValue(true));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(settings->GetBool(Names::Logging));

    // The previous value the sender names does not matter here.
    settings->SetRemoteableValue(Names::Proxy_Type, Int(42), Int(4));
    EXPECT_EQ(settings->GetInt(Names::Proxy_Type), 4);
    EXPECT_EQ(sources, std::vector<PropertyChangedBy>{PropertyChangedBy::Logic});
}

TEST_F(SettingsTest, VectorReadsOfAnotherKindAreEmptyWithoutALine) {
    const auto settings = NewSettings();
    settings->SetValue(L"Names", SettingValue(std::vector<std::wstring>{L"a", L"b"}), 0,
                       PropertyChangedBy::User);
    fltest::LogCapture log;
    EXPECT_TRUE(settings->GetIntVector(L"Names").empty());
    EXPECT_TRUE(settings->GetInt64Vector(L"Names").empty());
    EXPECT_TRUE(settings->GetBoolVector(L"Names").empty());
    EXPECT_TRUE(settings->GetByteArrayVector(L"Names").empty());
    EXPECT_EQ(settings->GetStringVector(L"Names"), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(log.Text(), "");

    // The scalar reads do log.
    EXPECT_EQ(settings->GetInt(L"Names"), 0);
    EXPECT_TRUE(log.Contains(LogLevelError, L"GetInt failed for Names")) << log.Text();
}

TEST_F(SettingsTest, CachedClientIdAndVersionFollowWritesAndLoads) {
    {
        const auto writer = NewSettings();
        writer->SetValue(Names::ClientID, Int(77), 0, PropertyChangedBy::User);
        writer->SetValue(Names::Version, Text(L"15.1"), 0, PropertyChangedBy::User);
        EXPECT_EQ(writer->GetCachedClientId(), 77);
        EXPECT_EQ(writer->GetCachedVersion(), L"15.1");
    }

    // A new object reads the stored values only when it loads them, and its cache follows.
    const auto reader = NewSettings();
    EXPECT_EQ(reader->GetCachedClientId(), 0);
    EXPECT_EQ(reader->GetCachedVersion(), L"");
    EXPECT_TRUE(reader->MarkChangedAndStore(flhelper::CreatePlistStorage(1, true), 0));
    EXPECT_TRUE(reader->IsLoaded());
    EXPECT_EQ(reader->GetCachedClientId(), 77);
    EXPECT_EQ(reader->GetCachedVersion(), L"15.1");
}

TEST_F(SettingsTest, StorageOperationTakesInWhatAnotherObjectStored) {
    const auto reader = NewSettings();
    const auto writer = NewSettings();
    writer->SetValue(Names::Gatewayname, Text(L"gw.example.org"), 0, PropertyChangedBy::User);
    EXPECT_EQ(reader->GetString(Names::Gatewayname), L"");
    EXPECT_TRUE(reader->CallStorageOperation(0));
    EXPECT_EQ(reader->GetString(Names::Gatewayname), L"gw.example.org");
}

TEST_F(SettingsTest, MachineIdentifierIsWrittenOnceAndNeverReplaced) {
    const auto settings = NewSettings();
    std::vector<SettingValue> writes;
    settings->ConnectValueChanged(
        Names::ClientIC, [&](const std::wstring&, const SettingValue& value) { writes.push_back(value); },
        false);
    settings->EnsureMachineIdentifier();
    settings->EnsureMachineIdentifier();
    const int32_t identifier = settings->GetInt(Names::ClientIC);
    EXPECT_NE(identifier, 0);
    EXPECT_EQ(writes, std::vector<SettingValue>{Int(identifier)});
    EXPECT_EQ(ReloadedSettings()->GetInt(Names::ClientIC), identifier);

    // A machine that has one keeps it.
    const auto other = ReloadedSettings();
    other->SetValue(Names::ClientIC, Int(1234), 0, PropertyChangedBy::User);
    writes.clear();
    other->ConnectValueChanged(
        Names::ClientIC, [&](const std::wstring&, const SettingValue& value) { writes.push_back(value); },
        false);
    other->EnsureMachineIdentifier();
    EXPECT_EQ(other->GetInt(Names::ClientIC), 1234);
    EXPECT_TRUE(writes.empty());
}

TEST_F(SettingsTest, CoreConverterIsAskedFirstThenTheGivenOnesInOrder) {
    auto subclass = std::make_shared<flsettings::SettingsConverterBase>();
    subclass->AddKeyMapping("EnableLogging", L"SubclassLogging");
    subclass->AddKeyMapping("StaySignedIn", L"StaySignedIn");
    auto recording = std::make_shared<RecordingConverter>();
    const auto settings = NewSettings({subclass, recording});

    EXPECT_EQ(settings->Convert(L"EnableLogging", SettingValue(false), 5),
              (ConvertedSettings{ConvertedSetting{L"Logging", SettingValue(false), 5}}));
    EXPECT_EQ(settings->Convert(L"StaySignedIn", SettingValue(true), 0),
              (ConvertedSettings{ConvertedSetting{L"StaySignedIn", SettingValue(true), 0}}));
    EXPECT_EQ(settings->Convert(L"Other", Int(1), 2),
              (ConvertedSettings{ConvertedSetting{L"Recorded Other", Int(1), 2}}));

    // The context reaches the converters that are asked.
    EXPECT_EQ(settings->ConvertWithContext(L"Other", Int(1), 0, 42),
              (ConvertedSettings{ConvertedSetting{L"Recorded Other", Int(1), 0}}));
    EXPECT_EQ(settings->ConvertWithContext(L"EnableLogging", SettingValue(true), 0, 7),
              (ConvertedSettings{ConvertedSetting{L"Logging", SettingValue(true), 0}}));
    EXPECT_EQ(recording->contexts, std::vector<int>{42});

    EXPECT_TRUE(NewSettings()->Convert(L"Other", Int(1), 0).empty());
}

TEST_F(SettingsTest, PolicyEnableLoggingEnforcesLogging) {
    WritePolicy(R"({"EnableLogging": false})");
    auto subclass = std::make_shared<flsettings::SettingsConverterBase>();
    subclass->AddKeyMapping("EnableLogging", L"SubclassLogging");
    const auto settings = NewSettings({subclass});
    settings->RegisterProperty(L"SubclassLogging", SettingValue(true), 0x1000000000);

    EXPECT_EQ(settings->ReloadPolicies(PolicyOptions()), 1u);
    EXPECT_TRUE(settings->HasEnforcedDomains());
    EXPECT_TRUE(settings->IsEnforced(Names::Logging));
    EXPECT_FALSE(settings->GetBool(Names::Logging));
    EXPECT_FALSE(settings->IsEnforced(L"SubclassLogging"));

    settings->SetValue(Names::Logging, SettingValue(true), 0, PropertyChangedBy::User);
    EXPECT_FALSE(settings->GetBool(Names::Logging));
    EXPECT_EQ(settings->GetSettingsKindName(), L"MachineSettings");
}

TEST_F(SettingsTest, FreeWritersStoreEachKindAndLeaveEnforcedValues) {
    struct Row {
        const wchar_t* name;
        PropertyFlags kind;
        std::function<void(flsettings::ISettings*, const std::wstring&)> write;
        SettingValue written;
        SettingValue enforced;
    };
    const std::vector<Row> rows = {
        {L"WriterInt", 0x200000000, [](auto* s, const auto& n) { flsettings::WriteSettingInt(s, n, 42); },
         Int(42), Int(9)},
        {L"WriterText", 0x800000000,
         [](auto* s, const auto& n) { flsettings::WriteSettingString(s, n, L"written"); }, Text(L"written"),
         Text(L"policy")},
        {L"WriterBool", 0x1000000000,
         [](auto* s, const auto& n) { flsettings::SetSettingValueBool(s, n, true); }, SettingValue(true),
         SettingValue(false)},
        {L"WriterBytes", 0x2000000000,
         [](auto* s, const auto& n) { flsettings::SetSettingValueByteArray(s, n, Bytes("\x01\x02\x03")); },
         SettingValue(Bytes("\x01\x02\x03")), SettingValue(Bytes("\x09\x09"))},
        {L"WriterIntList", 0x4200000000,
         [](auto* s, const auto& n) {
             flsettings::SetSettingValueIntList(s, n, {5, 6});
         },
         SettingValue(std::vector<int32_t>{5, 6}), SettingValue(std::vector<int32_t>{9})},
        {L"WriterTextList", 0x4800000000,
         [](auto* s, const auto& n) {
             flsettings::SetSettingValueStringList(s, n, {L"a", L"b"});
         },
         SettingValue(std::vector<std::wstring>{L"a", L"b"}),
         SettingValue(std::vector<std::wstring>{L"policy"})},
    };
    const auto settings = NewSettings();
    for (const Row& row : rows) settings->RegisterProperty(row.name, SettingValue(), row.kind);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(flstd::WideToUtf8(rows[i].name));
        rows[i].write(settings.get(), rows[i].name);
        EXPECT_EQ(settings->GetValue(rows[i].name), rows[i].written);
        EXPECT_EQ(settings->GetValue(rows[i].name).index(), i + 1);
    }

    // Stored: a new object reads them from the storage.
    const auto reloaded = NewSettings();
    for (const Row& row : rows) reloaded->RegisterProperty(row.name, SettingValue(), row.kind);
    ASSERT_TRUE(reloaded->MarkChangedAndStore(flhelper::CreatePlistStorage(1, true), 0));
    for (const Row& row : rows) EXPECT_EQ(reloaded->GetValue(row.name), row.written);

    WritePolicy(
        R"({"WriterInt": 9, "WriterText": "policy", "WriterBool": false, "WriterBytes": {"$data": "CQk="},
                    "WriterIntList": [9], "WriterTextList": ["policy"]})");
    ASSERT_EQ(settings->ReloadPolicies(PolicyOptions()), rows.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(flstd::WideToUtf8(row.name));
        ASSERT_EQ(settings->GetValue(row.name), row.enforced);
        row.write(settings.get(), row.name);
        EXPECT_EQ(settings->GetValue(row.name), row.enforced);
    }
}

TEST_F(SettingsTest, LoggingHandlerAppliesLaterChangesOnly) {
    fltest::LogCapture log;
    const auto settings = NewSettings();
    settings->SetValue(Names::Log_Level, Int(300), 0, PropertyChangedBy::User);
    settings->SetValue(Names::Logging, SettingValue(false), 0, PropertyChangedBy::User);
    settings->SetLoggingHandler();
    EXPECT_EQ(GetLogLevel(), LogLevelAll);
    LogText(L"written before any change", LogLevelCritical);
    EXPECT_TRUE(log.Contains(L"written before any change"));

    settings->SetValue(Names::Log_Level, Int(300), 0, PropertyChangedBy::User);
    EXPECT_EQ(GetLogLevel(), 300);

    settings->SetValue(Names::Logging, SettingValue(false), 0, PropertyChangedBy::User);
    LogText(L"written while switched off", LogLevelCritical);
    EXPECT_FALSE(log.Contains(L"written while switched off"));

    settings->SetValue(Names::Logging, SettingValue(true), 0, PropertyChangedBy::User);
    LogText(L"written when on again", LogLevelCritical);
    EXPECT_TRUE(log.Contains(L"written when on again"));
}

TEST_F(SettingsTest, SubscriptionsAndInterceptionReachTheStore) {
    const auto settings = NewSettings();
    int changed = 0;
    int changedSecond = 0;
    std::vector<PropertyChangedBy> sources;
    std::vector<int32_t> previous;
    settings->ConnectSettingChanged(
        Names::Proxy_Type, [&] { ++changed; }, false);
    settings->ConnectSettingChangedSecond(
        Names::Proxy_Type, [&] { ++changedSecond; }, true);
    settings->ConnectPropertySignalWithFlag(
        Names::Proxy_Type,
        [&](const std::wstring&, const SettingValue&, PropertyChangedBy changedBy) {
            sources.push_back(changedBy);
        },
        false);
    settings->ConnectIntChanged(
        Names::Proxy_Type, [&](const std::wstring&, int32_t value) { previous.push_back(value); }, false);
    EXPECT_EQ(changedSecond, 1);

    settings->SetValue(Names::Proxy_Type, Int(2), 0, PropertyChangedBy::User);
    settings->SetValueByLogic(Names::Proxy_Type, Int(3));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changedSecond, 3);
    EXPECT_EQ(sources, (std::vector<PropertyChangedBy>{PropertyChangedBy::User, PropertyChangedBy::Logic}));
    // The typed signal carries the value held before each write.
    EXPECT_EQ(previous, (std::vector<int32_t>{1, 2}));

    std::vector<std::wstring> previousTexts;
    settings->ConnectStringChanged(
        Names::Proxy_IP,
        [&](const std::wstring&, const std::wstring& value) { previousTexts.push_back(value); }, true);
    settings->ConnectPropertySignal(Names::Proxy_IP,
                                    [](const std::wstring&, const SettingValue&, const auto& store) {
                                        store(Text(L"10.0.0.1"));
                                        return true;
                                    });
    settings->SetValue(Names::Proxy_IP, Text(L"typed by someone"), 0, PropertyChangedBy::User);
    EXPECT_EQ(settings->GetString(Names::Proxy_IP), L"10.0.0.1");
    EXPECT_EQ(previousTexts, (std::vector<std::wstring>{L"", L""}));

    bool boolNow = false;
    settings->ConnectBoolChanged(
        Names::SharedMemoryIPCFallback, [&](const std::wstring&, bool value) { boolNow = value; }, true);
    EXPECT_TRUE(boolNow);
    bool enforced = true;
    settings->ConnectEnforcedChanged(
        Names::Logging, [&](const std::wstring&, bool state) { enforced = state; }, true);
    EXPECT_FALSE(enforced);
}

TEST_F(SettingsTest, ConnectionsMadeBeforeRegistrationSurviveIt) {
    const auto settings = NewSettings();
    const auto record = settings->GetDomainEntry(L"Later");
    ASSERT_TRUE(record);
    EXPECT_FALSE(settings->IsRegistered(L"Later"));
    std::vector<SettingValue> values;
    settings->ConnectValueChanged(
        L"Later", [&](const std::wstring&, const SettingValue& value) { values.push_back(value); }, false);

    settings->RegisterProperty(L"Later", Int(1), 0x200000000);
    EXPECT_TRUE(settings->IsRegistered(L"Later"));
    EXPECT_EQ(settings->GetDomainEntry(L"Later"), record);
    settings->SetValue(L"Later", Int(2), 0, PropertyChangedBy::User);
    EXPECT_EQ(values, std::vector<SettingValue>{Int(2)});

    std::vector<std::wstring> domains;
    for (const auto& domain : settings->GetNonDefaultDomains()) domains.push_back(domain->GetName());
    EXPECT_NE(std::find(domains.begin(), domains.end(), L"Persistent Domain"), domains.end());
    EXPECT_EQ(std::find(domains.begin(), domains.end(), L"Default Domain"), domains.end());
}

// Counts the change signals of every core property of an object.
class ChangeRecorder {
public:
    explicit ChangeRecorder(Settings& settings) {
        for (const CoreRow& row : CoreTable()) {
            settings.ConnectPropertySignalWithFlag(
                row.name,
                [this](const std::wstring& name, const SettingValue&, PropertyChangedBy changedBy) {
                    names.push_back(name);
                    sources.push_back(changedBy);
                },
                false);
        }
    }
    std::vector<std::wstring> names;
    std::vector<PropertyChangedBy> sources;
};

TEST_F(SettingsTest, ReceivedContainerOfEqualValuesChangesNothing) {
    const auto settings = NewSettings();
    SettingsIPCContainer container({}, 1, "Settings");
    container.Add(Names::Log_Level, Int(100), 0);
    container.Add(Names::Logging, SettingValue(true), 0);
    container.Add(Names::Proxy_Type, Int(1), 0);
    container.Add(Names::Gatewayname, Text(L""), 0);
    ChangeRecorder recorder(*settings);
    settings->ReceivedSetPropertyContainer(container);
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(SettingsTest, ReceivedContainerFromAnotherObjectSetsTheDifferingValues) {
    const auto source = NewSettings();
    source->SetValue(Names::Log_Level, Int(50), 0, PropertyChangedBy::User);
    source->SetValue(Names::Gatewayname, Text(L"gw.example.org"), 0, PropertyChangedBy::User);
    source->SetValue(Names::Proxy_Type, Int(3), 0, PropertyChangedBy::User);
    SettingsIPCContainer sent({}, 2, "AllMachineSettings");
    source->ApplyPropertyContainer(
        [&](const std::wstring& name, PropertyFlags flags, const SettingValue& value) {
            sent.Add(name, value, static_cast<uint8_t>(flags));
        },
        true);
    const auto received = SettingsIPCContainer::Deserialize(sent.Serialize());
    ASSERT_TRUE(received.has_value());

    const auto target = NewSettings();
    ChangeRecorder recorder(*target);
    target->ReceivedSetPropertyContainer(*received);
    EXPECT_EQ(recorder.names, (std::vector<std::wstring>{L"Gatewayname", L"Log_Level", L"Proxy_Type"}));
    EXPECT_EQ(recorder.sources, std::vector<PropertyChangedBy>(3, PropertyChangedBy::Logic));
    EXPECT_EQ(target->GetInt(Names::Log_Level), 50);
    EXPECT_EQ(target->GetString(Names::Gatewayname), L"gw.example.org");
    EXPECT_EQ(target->GetInt(Names::Proxy_Type), 3);
}

TEST_F(SettingsTest, ReceivedContainerSkipsEntriesThatMayNotBeSet) {
    struct Row {
        const char* what;
        std::string container;
        std::wstring name;
        SettingValue value;
        std::wstring reason;
    };
    const Row rows[] = {
        {"unregistered", "Settings", L"NoSuchProperty", Text(L"secret-1"), L"it is not registered"},
        {"wrong kind", "Settings", Names::Log_Level, Text(L"secret-2"),
         L"its value is not of the registered kind"},
        {"test master keys", "Settings", Names::UseTestMasterKeys, SettingValue(true),
         L"it is never taken from another process"},
        {"test master keys, remote", "AllRemoteableMachineSettings", Names::UseTestMasterKeys,
         SettingValue(true), L"it is never taken from another process"},
        {"not remoteable", "AllRemoteableMachineSettings", Names::Log_Level, Int(3000),
         L"it is not remoteable"},
    };
    // Run in a machine-domain process, so that a wrongly accepted UseTestMasterKeys would show.
    flplatform::UserDefaults::SetLaunchArguments({"ferrolink", "-RunAsAgent", "YES"});
    const auto settings = NewSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SettingsIPCContainer container({}, 1, row.container);
        container.Add(row.name, row.value, 0xFF);
        int changes = 0;
        auto connection = settings->ConnectValueChanged(
            row.name, [&](const std::wstring&, const SettingValue&) { ++changes; }, false);
        const SettingValue before = settings->GetValue(row.name);
        fltest::LogCapture log;
        settings->ReceivedSetPropertyContainer(container);
        connection.disconnect();
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(settings->GetValue(row.name), before);
        EXPECT_TRUE(log.Contains(LogLevelWarning,
                                 L"Settings: received property '" + row.name + L"' skipped: " + row.reason))
            << log.Text();
        EXPECT_FALSE(log.Contains(L"secret")) << log.Text();
    }
}

TEST_F(SettingsTest, RemoteContainerSetsRemoteableProperties) {
    const auto settings = NewSettings();
    SettingsIPCContainer container({}, 1, "AllRemoteableMachineSettings");
    container.Add(Names::Proxy_Type, Int(3), 0);
    container.Add(Names::Proxy_IP, Text(L"192.0.2.7"), 0);
    container.Add(Names::Logging, SettingValue(false), 0);
    container.Add(Names::IPC_Port_Service, Int(1), 0);
    settings->ReceivedSetPropertyContainer(container);
    EXPECT_EQ(settings->GetInt(Names::Proxy_Type), 3);
    EXPECT_EQ(settings->GetString(Names::Proxy_IP), L"192.0.2.7");
    EXPECT_FALSE(settings->GetBool(Names::Logging));
    EXPECT_EQ(settings->GetInt(Names::IPC_Port_Service), 5939);
}

TEST_F(SettingsTest, TestMasterKeysFromAPolicyAreHonoured) {
    WritePolicy(R"({"UseTestMasterKeys": true})");
    const auto settings = NewSettings();
    ASSERT_EQ(settings->ReloadPolicies(PolicyOptions()), 1u);
    EXPECT_TRUE(settings->GetBool(Names::UseTestMasterKeys));
    EXPECT_EQ(settings->GetValue(Names::UseTestMasterKeys), SettingValue(true));
}

TEST_F(SettingsTest, TestMasterKeysFromTheMachineDomainAreHonoured) {
    flplatform::UserDefaults::SetLaunchArguments({"ferrolink", "-RunAsAgent", "YES"});
    // The test's user stands for root, the machine domain's owner.
    flplatform::Preferences::SetMachineTrustedOwnerForTests(::geteuid());
    const auto settings = NewSettings();
    settings->SetValue(Names::UseTestMasterKeys, SettingValue(true), 0, PropertyChangedBy::User);
    EXPECT_TRUE(settings->GetBool(Names::UseTestMasterKeys));
    EXPECT_TRUE(ReloadedSettings()->GetBool(Names::UseTestMasterKeys));
    EXPECT_EQ(settings->GetSettingsKindName(), L"MachineSettings");
}

TEST_F(SettingsTest, AnUntrustedMachineDomainKeepsItsSettingsButNotItsTrustSwitches) {
    flplatform::UserDefaults::SetLaunchArguments({"ferrolink", "-RunAsAgent", "YES"});
    const std::string folder = flplatform::Preferences::GetMachineDirectory();
    const std::string file =
        folder + "/" + flhelper::SettingsDomainDefinitions::settingsPListName() + ".json";
    // Root can give the file away; anyone else trusts another uid, which the file then lacks.
    const auto giveAway = [&file]() -> uid_t {
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(file.c_str(), 65534, 65534), 0);
            return 0;
        }
        return ::geteuid() + 1;
    };
    struct Case {
        const char* name;
        std::function<uid_t()> prepare;  // answers the owner to trust
        bool trusted;
    };
    const Case cases[] = {
        {"the trusted owner's private file", [] { return ::geteuid(); }, true},
        {"another owner's file", giveAway, false},
        {"group-writable file",
         [&file] {
             ::chmod(file.c_str(), 0660);
             return ::geteuid();
         },
         false},
        {"symbolic link in place of the file",
         [&] {
             const std::string real = folder + "/elsewhere.json";
             ::rename(file.c_str(), real.c_str());
             EXPECT_EQ(::symlink(real.c_str(), file.c_str()), 0);
             return ::geteuid();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flplatform::Preferences::ResetForTests();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        {
            std::ofstream out(file, std::ios::binary);
            out << R"({"UseTestMasterKeys": true, "Gatewayname": "gw.example.test"})";
        }
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        flplatform::Preferences::SetMachineTrustedOwnerForTests(c.prepare());

        fltest::LogCapture log;
        const auto settings = ReloadedSettings();
        EXPECT_EQ(settings->GetString(Names::Gatewayname), L"gw.example.test");
        EXPECT_EQ(settings->GetBool(Names::UseTestMasterKeys), c.trusted);
        EXPECT_EQ(settings->GetValue(Names::UseTestMasterKeys), SettingValue(c.trusted));
        const std::wstring line =
            L"Settings: UseTestMasterKeys ignored: the machine domain's file is not trusted";
        EXPECT_EQ(log.Count(line), c.trusted ? 0u : 1u) << log.Text();
        if (!c.trusted) {
            EXPECT_TRUE(log.Contains(LogLevelError, line)) << log.Text();
        }
    }
}

// An ordinary user's process keeps its machine settings in the user's own preferences (".Machine"), which
// the user can write. The test may run as root, so it builds that storage as such a process would.
std::unique_ptr<Settings> OrdinaryUsersSettings() {
    std::shared_ptr<flsettings::IStorage> storage = flhelper::CreateEncryptedPlistStorage(
        flplatform::PreferencesUser::AnyUser, "", true, /*machineDomainProcess=*/false);
    return std::make_unique<Settings>(L"TestSettings", 0, Settings::ConverterList{},
                                      flsettings::RegistryView::Default, storage, false);
}

TEST_F(SettingsTest, TestMasterKeysFromAUsersOwnPreferencesAreIgnored) {
    fltest::LogCapture log;
    const auto settings = OrdinaryUsersSettings();
    EXPECT_EQ(settings->GetSettingsKindName(), L"MachineSettings");
    settings->SetValue(Names::UseTestMasterKeys, SettingValue(true), 0, PropertyChangedBy::User);
    // Stored, but not believed.
    const auto stored =
        flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::AnyUser, "", true, false);
    EXPECT_EQ(stored->ReadBool(Names::UseTestMasterKeys), true);
    EXPECT_FALSE(settings->GetBool(Names::UseTestMasterKeys));
    EXPECT_EQ(settings->GetValue(Names::UseTestMasterKeys), SettingValue(false));
    EXPECT_EQ(settings->GetInt(Names::UseTestMasterKeys), 0);
    settings->ApplyPropertyContainer(
        [](const std::wstring& name, PropertyFlags, const SettingValue& value) {
            if (name == Names::UseTestMasterKeys) {
                EXPECT_EQ(value, SettingValue(false));
            }
        },
        false);
    const std::wstring line =
        L"Settings: UseTestMasterKeys ignored: only honoured from a policy or the machine domain";
    EXPECT_TRUE(log.Contains(LogLevelWarning, line)) << log.Text();
    EXPECT_EQ(log.Count(line), 1u);

    // Also when it comes from the file.
    const auto reloaded = OrdinaryUsersSettings();
    ASSERT_TRUE(reloaded->MarkChangedAndStore(
        flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::AnyUser, "", true, false), 0));
    EXPECT_FALSE(reloaded->GetBool(Names::UseTestMasterKeys));

    // A policy still counts in such a process.
    WritePolicy(R"({"UseTestMasterKeys": true})");
    ASSERT_EQ(settings->ReloadPolicies(PolicyOptions()), 1u);
    EXPECT_TRUE(settings->GetBool(Names::UseTestMasterKeys));
}

TEST_F(SettingsTest, DeviceAuthenticationTokenIsStoredOnlyEncrypted) {
    const std::string token = "bearer-9f1c2a7e5d3b4c6a8e0f1a2b3c4d5e6f";
    const auto settings = NewSettings();
    settings->SetValue(Names::DeviceAuthenticationToken, SettingValue(Bytes(token)), 0,
                       PropertyChangedBy::Logic);
    EXPECT_EQ(settings->GetValue(Names::DeviceAuthenticationToken), SettingValue(Bytes(token)));

    const std::string encoded =
        flstd::WideToUtf8(flstd::Base64Encode(reinterpret_cast<const uint8_t*>(token.data()), token.size()));
    bool stored = false;
    for (const auto& [path, content] : FilesBelowHome()) {
        SCOPED_TRACE(path);
        EXPECT_EQ(content.find(token), std::string::npos);
        EXPECT_EQ(content.find(encoded.substr(0, encoded.size() - 4)), std::string::npos);
        stored = stored || content.find("DeviceAuthenticationToken") != std::string::npos;
    }
    EXPECT_TRUE(stored);
    EXPECT_EQ(ReloadedSettings()->GetValue(Names::DeviceAuthenticationToken), SettingValue(Bytes(token)));
}

}  // namespace
