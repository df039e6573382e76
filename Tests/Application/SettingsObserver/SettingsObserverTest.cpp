#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Application/InterProcessShared/CServerGUI.h"
#include "Application/SettingsObserver/SettingsObserver.h"
#include "Application/VoIPControl/RecordingClientFeatureStateSender.h"
#include "Application/VoIPControl/SendClientFeatureState.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Shared/SharedIpcInHolder.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Support/CoreRuntime.h"

namespace {

namespace Names = flclientbase::PasswordSettingsNames;
using flgui::SettingsObserver;
using flsettings::SettingValue;

class TestUserSettings : public flshared::UserSettings {
public:
    using flshared::UserSettings::UserSettings;
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

constexpr wchar_t PresentationAutostart[] = L"AccessControl\\AC_Pres_Autostart";

struct Wakeup {
    std::vector<uint8_t> id;
    std::vector<uint8_t> value;
    friend bool operator==(const Wakeup&, const Wakeup&) = default;
};

class SettingsObserverTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        Install();
    }

    // Fresh fakes and settings, installed as the process-wide ones.
    void Install() {
        ipc.reset();
        ipc = std::make_unique<fltest::SharedIpcInHolder>();
        featureState = std::make_shared<fltest::RecordingClientFeatureStateSender>();
        passwordWakeups.clear();
        flmultimedia::SetClientFeatureStateSender(featureState);
        machine =
            std::make_shared<flhelper::Settings>(L"MachineForTest", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false);
        machine->RegisterProperty(Names::OwnSRPIdentifier, SettingValue(std::wstring()),
                                  Names::OwnSRPIdentifierFlags);
        auto machineCopy = machine;
        settings = std::make_shared<TestUserSettings>(
            L"UserSettings",
            [machineCopy] { return std::static_pointer_cast<flsettings::ISettings>(machineCopy); }, nullptr);
        settings->RegisterProperty(PresentationAutostart, SettingValue(false),
                                   flsettings::PropertyFlag::KindBool);
        settings->SetPasswordGenerator([](int32_t) { return std::wstring(L"pw"); });
        settings->SetWakeupSender(
            [this](uint32_t command, uint64_t value) { passwordWakeups.emplace_back(command, value); });
    }
    void TearDown() override {
        flgui::CServerGUI::ResetForTests();
        flmultimedia::SetClientFeatureStateSender(nullptr);
        ipc.reset();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        settings.reset();
        machine.reset();
        CoreRuntime::TearDown();
    }

    void Write(const std::wstring& name, const SettingValue& value) {
        settings->SetValue(name, value, 0, flsettings::PropertyChangedBy::User);
    }

    std::vector<Wakeup> Wakeups() const {
        std::vector<Wakeup> wakeups;
        for (const auto& command : ipc->Sent()) {
            EXPECT_EQ(command.GetCommandClass(), 1);
            EXPECT_EQ(command.GetCommandType(), 23);
            EXPECT_EQ(fltest::SharedIpcInHolder::Destination(command), 1u);
            wakeups.push_back({command.GetParamAsBuffer(1), command.GetParamAsBuffer(4)});
        }
        return wakeups;
    }

    std::unique_ptr<fltest::SharedIpcInHolder> ipc;
    std::shared_ptr<fltest::RecordingClientFeatureStateSender> featureState;
    std::shared_ptr<flhelper::Settings> machine;
    std::shared_ptr<TestUserSettings> settings;
    std::vector<std::pair<uint32_t, uint64_t>> passwordWakeups;
};

TEST_F(SettingsObserverTest, ChangesBecomeWakeupsAndFeatureStates) {
    struct Case {
        const char* name;
        // Written before the observer exists, so the change under test starts from it.
        std::vector<std::pair<std::wstring, SettingValue>> before;
        std::wstring setting;
        SettingValue value;
        std::vector<Wakeup> wakeups;
        std::vector<bool> featureStates;
    };
    const std::vector<Case> cases = {
        {"chat switched off",
         {{L"ChatToThisMachine", SettingValue(true)}},
         L"ChatToThisMachine",
         SettingValue(false),
         {{{0x59, 0, 0, 0}, {0x01}}},
         {false}},
        {"chat switched on",
         {},
         L"ChatToThisMachine",
         SettingValue(true),
         {{{0x59, 0, 0, 0}, {0x00}}},
         {false}},
        {"online state hidden", {}, L"HideOnlineStateOfFL", SettingValue(true), {}, {true}},
        {"presentation autostart",
         {},
         PresentationAutostart,
         SettingValue(true),
         {{{0x72, 0, 0, 0}, {0x01}}},
         {}},
        {"admin rights dropped",
         {{L"Security_Adminrights", SettingValue(true)}},
         L"Security_Adminrights",
         SettingValue(false),
         {{{0x17, 0, 0, 0}, {0x00}}},
         {}},
        {"user name", {}, L"Username", SettingValue(std::wstring(L"someone")), {}, {}},
        {"always online", {}, L"Always_Online", SettingValue(true), {}, {}},
        {"chat written unchanged",
         {{L"ChatToThisMachine", SettingValue(true)}},
         L"ChatToThisMachine",
         SettingValue(true),
         {},
         {}},
        {"admin rights written unchanged", {}, L"Security_Adminrights", SettingValue(false), {}, {}},
        {"hide flag written unchanged", {}, L"HideOnlineStateOfFL", SettingValue(false), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install();
        for (const auto& [name, value] : c.before) Write(name, value);
        const auto observer = SettingsObserver::Create(settings);
        EXPECT_TRUE(ipc->Sent().empty()) << "nothing at start";

        Write(c.setting, c.value);
        EXPECT_EQ(Wakeups(), c.wakeups);
        EXPECT_EQ(featureState->Calls(), c.featureStates);
    }
}

TEST_F(SettingsObserverTest, ChatWakeupGoesBeforeTheFeatureState) {
    std::vector<size_t> sendsSeen;
    featureState->SetHook([&](bool) { sendsSeen.push_back(ipc->Sent().size()); });
    const auto observer = SettingsObserver::Create(settings);
    Write(L"ChatToThisMachine", SettingValue(true));
    EXPECT_EQ(sendsSeen, std::vector<size_t>{1});
}

// Wake-ups go only over the user-interface IPC object; another kind of IPC object gets nothing.
TEST_F(SettingsObserverTest, NoWakeupWithoutTheUserInterfaceIpcObject) {
    const auto other = std::make_shared<fltest::FakeInterProcess>();
    flinterprocessbase::InterProcessHolder::Set(other);
    const auto observer = SettingsObserver::Create(settings);

    Write(L"ChatToThisMachine", SettingValue(true));
    Write(PresentationAutostart, SettingValue(true));
    Write(L"Security_Adminrights", SettingValue(true));

    EXPECT_TRUE(other->Sends().empty());
    EXPECT_TRUE(ipc->Sent().empty());
    EXPECT_EQ(featureState->Calls(), std::vector<bool>{false});
}

TEST_F(SettingsObserverTest, PasswordStrengthReachesTheServerObjectOnlyWhileOneIsInstalled) {
    const auto observer = SettingsObserver::Create(settings);

    Write(Names::Security_PasswordStrength, SettingValue(int32_t{2}));
    EXPECT_TRUE(passwordWakeups.empty()) << "no server object";

    flgui::CServerGUI::SetInstance(flgui::CServerGUI::Create(settings));
    Write(Names::Security_PasswordStrength, SettingValue(int32_t{3}));
    // The stored strength renews the session password and tells the service with wake-up 22.
    EXPECT_EQ(passwordWakeups, (std::vector<std::pair<uint32_t, uint64_t>>{{22, 3}}));

    flgui::CServerGUI::ResetForTests();
    Write(Names::Security_PasswordStrength, SettingValue(int32_t{1}));
    EXPECT_EQ(passwordWakeups.size(), 1u);
    EXPECT_TRUE(ipc->Sent().empty());
}

TEST_F(SettingsObserverTest, NothingIsSentOnceTheObserverIsGone) {
    flgui::CServerGUI::SetInstance(flgui::CServerGUI::Create(settings));
    SettingsObserver::Create(settings).reset();
    Write(L"ChatToThisMachine", SettingValue(true));
    Write(L"HideOnlineStateOfFL", SettingValue(true));
    Write(PresentationAutostart, SettingValue(true));
    Write(L"Security_Adminrights", SettingValue(true));
    Write(Names::Security_PasswordStrength, SettingValue(int32_t{2}));
    EXPECT_TRUE(ipc->Sent().empty());
    EXPECT_TRUE(featureState->Calls().empty());
    EXPECT_TRUE(passwordWakeups.empty());
}

TEST_F(SettingsObserverTest, ServerObjectDoesNothingOnceTheSettingsAreGone) {
    const auto server = flgui::CServerGUI::Create(settings);
    settings.reset();
    server->EnforcePasswordSecurity(2);
    EXPECT_TRUE(passwordWakeups.empty());
}

}  // namespace
