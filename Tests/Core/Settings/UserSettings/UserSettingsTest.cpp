#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Crypto/Srp/SRP.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/Passwords/CSRPPasswordHelper.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Core/Settings/UserSettings/UserSettingsConverter.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

namespace Names = flclientbase::PasswordSettingsNames;
namespace Flag = flsettings::PropertyFlag;
using flsettings::PropertyChangedBy;
using flsettings::SettingValue;

// The user-interface process's subclass stands behind the abstract decision; here it keeps nothing.
class TestUserSettings : public flshared::UserSettings {
public:
    using flshared::UserSettings::UserSettings;
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

flstd::ByteArrayTuple Bytes(const std::string& bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    return {bytes.size(), buffer};
}

class UserSettingsTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        flshared::ResetUserSettingsForTests();
        // The machine side: the one SRP identifier of the installation lives there.
        machine =
            std::make_shared<flhelper::Settings>(L"MachineForTest", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false);
        machine->RegisterProperty(Names::OwnSRPIdentifier, SettingValue(std::wstring()),
                                  Names::OwnSRPIdentifierFlags);
    }
    void TearDown() override {
        flshared::ResetUserSettingsForTests();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        machine.reset();
        CoreRuntime::TearDown();
    }

    // In memory, with the machine settings as the identifier source.
    std::shared_ptr<TestUserSettings> NewInMemory() {
        auto machineCopy = machine;
        return std::make_shared<TestUserSettings>(
            L"UserSettings",
            [machineCopy] { return std::static_pointer_cast<flsettings::ISettings>(machineCopy); }, nullptr);
    }
    static std::shared_ptr<TestUserSettings> NewWithoutIdentifier() {
        return std::make_shared<TestUserSettings>(L"UserSettings", flshared::UserSettings::IdentifierSource{},
                                                  nullptr);
    }

    std::string PolicyRoot() const { return Home() + "/policies"; }
    flsettings::PolicyLoader::Options PolicyOptions() const { return {PolicyRoot(), ::getuid()}; }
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

    static std::map<std::wstring, SettingValue> Entries(const flhelper::SettingsIPCContainer& container) {
        std::map<std::wstring, SettingValue> entries;
        container.ForEach([&](const std::wstring& name, const SettingValue& value, uint8_t) {
            entries.emplace(name, value);
        });
        return entries;
    }

    std::shared_ptr<flhelper::Settings> machine;
};

TEST_F(UserSettingsTest, RegisteredDefaultsAndKinds) {
    const auto settings = NewInMemory();
    struct Row {
        const wchar_t* name;
        SettingValue expected;
        // A user key, registered with the local attribute word (client keys keep their own words).
        bool userKey = true;
    };
    const Row rows[] = {
        {L"MultiMedia\\AudioSpxBitrate", SettingValue(int32_t{2048})},
        {L"MultiMedia\\AudioCodecMaxBitrate", SettingValue(int32_t{30000})},
        {L"MultiMedia\\AudioAGCIncrement", SettingValue(int32_t{-10000})},
        {L"MultiMedia\\AudioSendingVolumeV2", SettingValue(std::wstring(L"0.7"))},
        {L"MultiMedia\\AudioJBVersion", SettingValue(std::wstring(L"C"))},
        {L"MultiMedia\\UseVP9", SettingValue(true)},
        {L"SUID", SettingValue(flstd::ByteArrayTuple{})},
        {L"LastCorrectorRun", SettingValue(int32_t{0})},
        {L"FeedbackTestWebsite", SettingValue(false)},
        {L"LockRemoteComputer", SettingValue(int32_t{2})},
        {L"Pres_PointerTimeout", SettingValue(int32_t{4000})},
        {L"MultiMedia\\RemoteAudioReceiveEnabled", SettingValue(true)},
        {L"VP8_MaxBitRate", SettingValue(int32_t{4000})},
        {L"Last_Tel_Conf_Country", SettingValue(int32_t{0})},
        {L"AccessControl\\Meeting_AC_AccessControlType", SettingValue(int32_t{0})},
        {L"AccessControl\\Meeting_AC_Custom_ShareFilesWithMeAccess", SettingValue(int32_t{0})},
        {L"CGSComplexStatus", SettingValue(std::vector<std::wstring>{})},
        {L"GrabExcludeWindowNrList", SettingValue(std::vector<int32_t>{})},
        {L"ScreenCaptureWasRequested", SettingValue(false)},
        {L"PermissionSetupWasShown", SettingValue(false)},
        {Names::Security_PasswordStrength, SettingValue(int32_t{0})},
        // Client keys reach the user settings too.
        {L"Restore_Session_WinSession_Id", SettingValue(int32_t{-1}), false},
        {L"EnableSessionSecurityBlockConditions", SettingValue(true), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name, row.name + std::wcslen(row.name)));
        EXPECT_TRUE(settings->IsRegistered(row.name));
        EXPECT_EQ(settings->GetValue(row.name), row.expected);
        const flsettings::PropertyFlags flags = settings->GetPropertyAttribute(row.name);
        EXPECT_TRUE(flsettings::KindMatches(flags, row.expected));
        // Kept locally: neither synchronised nor remoteable.
        if (row.userKey) {
            EXPECT_EQ(flsettings::AttributesOf(flags), 0x40000001u);
        }
    }
}

TEST_F(UserSettingsTest, KeysOwnedElsewhereAreNotRegistered) {
    const auto settings = NewInMemory();
    // The interface models register the scaling keys, the user-interface subclass its own flag words, and
    // the machine settings the installation's password keys.
    for (const wchar_t* name : {L"ClientScaling_Mode", L"ClientWindow_Mode", L"ClientDpiScaling_Mode",
                                L"CtrlLeftMouseMeansRightMouse", L"MonochromeIcon", Names::OwnSRPIdentifier,
                                Names::PermanentPassword, Names::OptionsPasswordHash, L"CustomRouter"}) {
        EXPECT_FALSE(settings->IsRegistered(name)) << std::string(name, name + std::wcslen(name));
    }
}

TEST_F(UserSettingsTest, SecretsAreEncryptedAndNeverSentWithAllUserSettings) {
    const auto settings = NewInMemory();
    const std::wstring secrets[] = {Names::DynamicPasswordText, Names::DynamicPasswordData,
                                    L"ProxyPasswordAES"};
    for (const std::wstring& name : secrets) {
        EXPECT_TRUE(flsettings::IsStoredEncrypted(settings->GetPropertyAttribute(name)));
    }
    settings->SetValue(Names::DynamicPasswordText, SettingValue(std::wstring(L"secret")), 0,
                       PropertyChangedBy::Logic);
    settings->SetValue(Names::DynamicPasswordData, SettingValue(Bytes("record")), 0,
                       PropertyChangedBy::Logic);
    settings->SetValue(L"ProxyPasswordAES", SettingValue(std::wstring(L"proxy")), 0,
                       PropertyChangedBy::Logic);
    settings->SetValue(L"LockRemoteComputer", SettingValue(int32_t{1}), 0, PropertyChangedBy::User);

    const auto fake = std::make_shared<fltest::FakeInterProcess>();
    flinterprocessbase::InterProcessHolder::Set(fake);
    EXPECT_TRUE(settings->SendAllUserSettings());

    const auto sends = fake->Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].destinationMask, flshared::UserSettings::AllUserSettingsDestination);
    EXPECT_FALSE(sends[0].hasCallback);
    EXPECT_EQ(sends[0].command.GetCommandType(), flhelper::SettingsIPCContainer::CommandType);
    EXPECT_EQ(sends[0].command.GetCommandClass(), flhelper::SettingsIPCContainer::CommandClass);

    const auto container = flhelper::SettingsIPCContainer::Deserialize(sends[0].command.Serialize());
    ASSERT_TRUE(container.has_value());
    EXPECT_EQ(container->GetContainerName(), "AllUserSettings");
    const auto entries = Entries(*container);
    EXPECT_EQ(entries.at(L"LockRemoteComputer"), SettingValue(int32_t{1}));
    EXPECT_EQ(entries.at(L"MultiMedia\\AudioJBVersion"), SettingValue(std::wstring(L"C")));
    for (const std::wstring& name : secrets) EXPECT_EQ(entries.count(name), 0u);
    EXPECT_EQ(entries.count(L"DeviceAuthenticationToken"), 0u);
}

TEST_F(UserSettingsTest, SendAllUserSettingsPrefersTheInjectedSenderAndNeedsOne) {
    const auto settings = NewInMemory();
    {
        fltest::LogCapture log;
        EXPECT_FALSE(settings->SendAllUserSettings());
        EXPECT_TRUE(log.Contains(200, L"UserSettings::SendAllUserSettings: no inter-process object"));
    }

    const auto fake = std::make_shared<fltest::FakeInterProcess>();
    flinterprocessbase::InterProcessHolder::Set(fake);
    std::vector<flhelper::BCommand> sent;
    settings->SetCommandSender([&sent](flhelper::BCommand& command) {
        sent.push_back(command);
        return true;
    });
    EXPECT_TRUE(settings->SendAllUserSettings());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(fake->Sends().empty());

    // A refusal of the channel is answered as not sent.
    settings->SetCommandSender({});
    fake->SetMode(fltest::FakeInterProcess::Mode::Refuse);
    EXPECT_FALSE(settings->SendAllUserSettings());
}

class UserSettingsPasswordTest : public UserSettingsTest {
protected:
    void Inject(flshared::UserSettings& settings) {
        settings.SetPasswordGenerator([this](int32_t kind) {
            kinds.push_back(kind);
            return L"pw" + std::to_wstring(kinds.size());
        });
        settings.SetWakeupSender(
            [this](uint32_t command, uint64_t value) { wakeups.emplace_back(command, value); });
    }

    std::vector<int32_t> kinds;
    std::vector<std::pair<uint32_t, uint64_t>> wakeups;
};

TEST_F(UserSettingsPasswordTest, NewStrengthIsStoredTheSameStrengthRenews) {
    const auto settings = NewInMemory();
    Inject(*settings);

    settings->SetPasswordStrength(1);
    EXPECT_EQ(settings->GetInt(Names::Security_PasswordStrength), 1);
    EXPECT_TRUE(wakeups.empty());
    EXPECT_TRUE(kinds.empty());
    EXPECT_FALSE(settings->GetDynamicPassword().IsComplete());

    settings->SetPasswordStrength(1);
    EXPECT_EQ(kinds, std::vector<int32_t>{1});
    ASSERT_EQ(wakeups.size(), 1u);
    EXPECT_EQ(wakeups[0], std::make_pair(uint32_t{22}, uint64_t{1}));

    // The record is made under the machine's identifier, not under one of the user's own.
    const std::wstring identifier = machine->GetString(Names::OwnSRPIdentifier);
    ASSERT_FALSE(identifier.empty());
    const flclientbase::PasswordData record = settings->GetDynamicPassword();
    ASSERT_TRUE(record.IsComplete());
    EXPECT_EQ(record.GetSalt().GetLength(), flclientbase::CSRPPasswordHelper::SaltSize);
    EXPECT_EQ(settings->GetString(Names::DynamicPasswordText), L"pw1");
    EXPECT_EQ(record.GetVerifier(),
              flencrypt::SRP::CreatePasswordVerifier(record.GetSalt(), identifier, L"pw1"));
}

TEST_F(UserSettingsPasswordTest, RenewDynamicPasswordMakesAFreshRecord) {
    const auto settings = NewInMemory();
    Inject(*settings);
    settings->SetValue(Names::Security_PasswordStrength, SettingValue(int32_t{2}), 0,
                       PropertyChangedBy::User);

    ASSERT_TRUE(settings->RenewDynamicPassword(false));
    const flclientbase::PasswordData first = settings->GetDynamicPassword();
    // Without clear the shown text stays; with clear a new one is made.
    ASSERT_TRUE(settings->RenewDynamicPassword(false));
    EXPECT_EQ(settings->GetString(Names::DynamicPasswordText), L"pw1");
    ASSERT_TRUE(settings->RenewDynamicPassword(true));
    EXPECT_EQ(settings->GetString(Names::DynamicPasswordText), L"pw2");
    const flclientbase::PasswordData second = settings->GetDynamicPassword();
    EXPECT_NE(first.GetSalt(), second.GetSalt());
    EXPECT_EQ(second.GetVerifier(),
              flencrypt::SRP::CreatePasswordVerifier(second.GetSalt(),
                                                     machine->GetString(Names::OwnSRPIdentifier), L"pw2"));
}

TEST_F(UserSettingsPasswordTest, WithoutTheIdentifierNoPasswordIsMade) {
    const auto settings = NewWithoutIdentifier();
    Inject(*settings);
    settings->SetValue(Names::Security_PasswordStrength, SettingValue(int32_t{1}), 0,
                       PropertyChangedBy::User);

    fltest::LogCapture log;
    EXPECT_FALSE(settings->RenewDynamicPassword(true));
    EXPECT_TRUE(
        log.Contains(300, L"UserSettings::RenewDynamicPassword: no settings with the SRP identifier"));
    settings->SetPasswordStrength(1);
    EXPECT_TRUE(log.Contains(300, L"UserSettings::SetPasswordStrength: no settings with the SRP identifier"));
    EXPECT_TRUE(kinds.empty());
    EXPECT_TRUE(wakeups.empty());
    EXPECT_TRUE(settings->GetString(Names::DynamicPasswordText).empty());
    EXPECT_FALSE(settings->GetDynamicPassword().IsComplete());

    // A different strength needs no identifier: it is only stored.
    settings->SetPasswordStrength(3);
    EXPECT_EQ(settings->GetInt(Names::Security_PasswordStrength), 3);
}

TEST_F(UserSettingsPasswordTest, StoredRecordsReadBackOrAreIncomplete) {
    const auto settings = NewInMemory();
    EXPECT_FALSE(settings->GetDynamicPassword().IsComplete());
    EXPECT_FALSE(settings->GetVXRPassword().IsComplete());

    const flclientbase::PasswordData vxr(
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>("ver"), 3),
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>("salt"), 4));
    settings->SetValue(Names::VXRPasswordData, SettingValue(vxr.Serialize().ToByteArrayTuple()), 0,
                       PropertyChangedBy::Logic);
    EXPECT_TRUE(settings->GetVXRPassword().IsComplete());
    EXPECT_EQ(settings->GetVXRPassword().GetVerifier(), vxr.GetVerifier());

    // Bytes that are no record read as incomplete.
    settings->SetValue(Names::VXRPasswordData, SettingValue(Bytes("\x01")), 0, PropertyChangedBy::Logic);
    EXPECT_FALSE(settings->GetVXRPassword().IsComplete());
}

TEST_F(UserSettingsTest, LoadReadsTheCurrentUsersPreferenceFile) {
    {
        TestUserSettings writer(L"UserSettings");
        EXPECT_TRUE(writer.Load(false));
        writer.SetValue(L"LockRemoteComputer", SettingValue(int32_t{1}), 0, PropertyChangedBy::User);
        writer.SetValue(L"MultiMedia\\AudioJBVersion", SettingValue(std::wstring(L"B")), 0,
                        PropertyChangedBy::User);
        writer.SetValue(Names::DynamicPasswordText, SettingValue(std::wstring(L"clear-secret-4711")), 0,
                        PropertyChangedBy::Logic);
    }
    // The secret is kept, but in no file in clear.
    // (The file with the user's plain values is among those searched.)
    bool plainValueSeen = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content.find("clear-secret-4711"), std::string::npos) << entry.path();
        plainValueSeen = plainValueSeen || content.find("AudioJBVersion") != std::string::npos;
    }
    EXPECT_TRUE(plainValueSeen);

    TestUserSettings reader(L"UserSettings");
    EXPECT_EQ(reader.GetInt(L"LockRemoteComputer"), 2);
    EXPECT_TRUE(reader.Load(false));
    EXPECT_EQ(reader.GetInt(L"LockRemoteComputer"), 1);
    EXPECT_EQ(reader.GetString(L"MultiMedia\\AudioJBVersion"), L"B");
    EXPECT_EQ(reader.GetString(Names::DynamicPasswordText), L"clear-secret-4711");
    EXPECT_EQ(reader.GetSettingsKindName(), L"UserSettings");

    // In memory there is nothing to read.
    EXPECT_FALSE(NewInMemory()->Load(false));
}

TEST_F(UserSettingsTest, ClipboardSyncPolicyIsEnforced) {
    flshared::UserSettingsConverter converter;
    EXPECT_EQ(converter.GetMappedName(L"ClipboardSync"), L"ClipboardSync");
    EXPECT_TRUE(converter.GetMappedName(L"MeetingQuality").empty());

    WritePolicy(R"({"ClipboardSync": true})");
    const auto settings = NewInMemory();
    // The first reload fixes the loader's options; Load reloads through the same loader.
    settings->ReloadPolicies(PolicyOptions());
    EXPECT_FALSE(settings->Load(true));
    EXPECT_TRUE(settings->IsEnforced(L"ClipboardSync"));
    EXPECT_TRUE(settings->GetBool(L"ClipboardSync"));

    // An enforced property is not changed, also not through a prepared change.
    EXPECT_FALSE(settings->SetValueInternal(L"ClipboardSync", SettingValue(false), 0, SettingValue(),
                                            PropertyChangedBy::User));
    EXPECT_TRUE(settings->GetBool(L"ClipboardSync"));
    EXPECT_TRUE(settings->SetValueInternal(L"ClipboardSyncExtended", SettingValue(true), 0, SettingValue(),
                                           PropertyChangedBy::User));
    EXPECT_TRUE(settings->GetBool(L"ClipboardSyncExtended"));
}

TEST_F(UserSettingsTest, ProcessWideUserSettingsHandOutCopies) {
    EXPECT_EQ(flshared::GetUserSettings(), nullptr);
    std::weak_ptr<TestUserSettings> watch;
    {
        auto settings = NewInMemory();
        watch = settings;
        flshared::SetUserSettings(std::move(settings));
    }
    std::shared_ptr<flshared::UserSettings> copy = flshared::GetUserSettings();
    ASSERT_NE(copy, nullptr);
    flshared::SetUserSettings(nullptr);
    EXPECT_EQ(flshared::GetUserSettings(), nullptr);
    // The copy keeps the object alive after the pointer was reset.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(copy->GetInt(L"LockRemoteComputer"), 2);
    copy.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
