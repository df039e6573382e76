#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// The settings of the program, in memory: the user settings (meeting rules) and the machine settings (the
// remote-control rules of both sides, "Security_AcceptIncoming") installed process-wide, and the
// user-defaults bridge over them in the program's order. The outgoing-connection default has no settings
// object of its own yet; a third one holds it here so that pushes can be read back.
class AccessControlFixture : public CoreRuntime {
protected:
    static constexpr wchar_t kAcceptIncoming[] = L"Security_AcceptIncoming";
    static constexpr wchar_t kAllowOutgoing[] = L"AccessControl\\AC_AllowOutgoingConnections";

    class TestUserSettings : public flshared::UserSettings {
    public:
        TestUserSettings() : flshared::UserSettings(L"UserSettings", IdentifierSource{}, nullptr) {}
        bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
    };

    void SetUp() override {
        CoreRuntime::SetUp();
        user = std::make_shared<TestUserSettings>();
        machine = std::make_shared<flnetwork::MachineSettings>(L"15.1.2 BK", nullptr, false);
        outgoing =
            std::make_shared<flhelper::Settings>(L"OutgoingForTest", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false);
        outgoing->RegisterProperty(kAllowOutgoing, flsettings::SettingValue(false),
                                   flsettings::PropertyFlag::KindBool);
        flshared::SetUserSettings(user);
        flnetwork::SetMachineSettings(machine);
        const auto defaults = flsettings::flUserDefaults();
        for (const std::shared_ptr<flsettings::ISettings>& settings :
             {std::shared_ptr<flsettings::ISettings>(user), std::shared_ptr<flsettings::ISettings>(machine),
              std::shared_ptr<flsettings::ISettings>(outgoing)})
            defaults->addSettingsResolver(
                flsettings::FLUserDefaultsResolver::userDefaultsResolverWithSettings(settings));
    }

    void TearDown() override {
        flsettings::resetFLUserDefaults();
        flnetwork::ResetMachineSettingsForTests();
        flshared::ResetUserSettingsForTests();
        outgoing.reset();
        machine.reset();
        user.reset();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<TestUserSettings> user;
    std::shared_ptr<flnetwork::MachineSettings> machine;
    std::shared_ptr<flhelper::Settings> outgoing;
};

}  // namespace fltest
