#pragma once

#include <memory>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// The program's user defaults over one in-memory settings object that registers the keys of the permission
// flags and the exclude list as the user settings do.
class PermissionsFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        namespace Flag = flsettings::PropertyFlag;
        settings = std::make_shared<flhelper::Settings>(L"PermissionsTestSettings", 0,
                                                        flhelper::Settings::ConverterList{},
                                                        flsettings::RegistryView::Default, nullptr, false);
        settings->RegisterProperty(L"GrabExcludeWindowNrList",
                                   flsettings::SettingValue(std::vector<int32_t>()),
                                   Flag::KindVector | Flag::KindInt32);
        settings->RegisterProperty(L"ScreenCaptureWasRequested", flsettings::SettingValue(false),
                                   Flag::KindBool);
        settings->RegisterProperty(L"PermissionSetupWasShown", flsettings::SettingValue(false),
                                   Flag::KindBool);
        flsettings::flUserDefaults()->addSettingsResolver(
            flsettings::FLUserDefaultsResolver::userDefaultsResolverWithSettings(settings));
    }

    void TearDown() override {
        flsettings::resetFLUserDefaults();
        settings.reset();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<flhelper::Settings> settings;
};

}  // namespace fltest
