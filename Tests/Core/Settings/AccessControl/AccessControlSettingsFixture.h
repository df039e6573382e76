#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/AccessControl/MeetingAccessControlSettings.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A real settings object with the access-control keys of both sides and of meetings registered (types 0,
// rights 2, the start flag false, meeting rights 1).
class AccessControlSettingsFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<flhelper::Settings>(L"AccessControlTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        for (const auto* keys :
             {&flshared::ClientAccessControlKeys(), &flshared::ServerAccessControlKeys()}) {
            RegisterInt(keys->accessControlType, 0);
            for (const auto* right :
                 {&keys->fileTransfer, &keys->remoteControl, &keys->allowDisableRemoteInput,
                  &keys->controlRemoteFL, &keys->allowVPN, &keys->allowPartnerViewDesktop,
                  &keys->shareMyFiles, &keys->shareFilesWithMe, &keys->printOnMyPrinters,
                  &keys->printOnRemotePrinters, &keys->executeScripts})
                RegisterInt(*right, 2);
            settings->RegisterProperty(keys->disableRemoteInputAtStart, flsettings::SettingValue(false),
                                       flsettings::PropertyFlag::KindBool);
        }
        RegisterInt(flshared::MeetingAccessControlSettings::AccessControlTypeKey(), 0);
        for (const auto& key : flshared::MeetingAccessControlSettings::CustomRightKeys()) RegisterInt(key, 1);
    }

    void TearDown() override {
        settings.reset();
        CoreRuntime::TearDown();
    }

    void RegisterInt(const std::wstring& name, int32_t defaultValue) {
        settings->RegisterProperty(name, flsettings::SettingValue(defaultValue),
                                   flsettings::PropertyFlag::KindInt32);
    }
    void Store(const std::wstring& name, const flsettings::SettingValue& value) {
        settings->SetValueByLogic(name, value);
    }

    std::shared_ptr<flhelper::Settings> settings;
};

}  // namespace fltest
