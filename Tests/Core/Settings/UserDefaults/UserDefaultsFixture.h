#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A bridge over two in-memory settings facades (the user's first, then the machine's, as the core
// registers them); each test registers the keys it needs.
class UserDefaultsFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        first = NewSettings(L"FirstSettings");
        second = NewSettings(L"SecondSettings");
        defaults = flsettings::FLUserDefaultsImpl::Create();
        defaults->addSettingsResolver(
            flsettings::FLUserDefaultsResolver::userDefaultsResolverWithSettings(first));
        defaults->addSettingsResolver(
            flsettings::FLUserDefaultsResolver::userDefaultsResolverWithSettings(second));
        defaults->registerSettingsObservers();
    }

    void TearDown() override {
        defaults.reset();
        flsettings::resetFLUserDefaults();
        first.reset();
        second.reset();
        CoreRuntime::TearDown();
    }

    static std::shared_ptr<flhelper::Settings> NewSettings(const std::wstring& name) {
        return std::make_shared<flhelper::Settings>(name, 0, flhelper::Settings::ConverterList{},
                                                    flsettings::RegistryView::Default, nullptr, false);
    }

    // The administrator's policy file of the settings domain, owned by the test's user (who stands for the
    // administrator) and writable by nobody else; then the first settings object reloads its policies.
    size_t ApplyPolicy(const std::string& json) {
        const std::string root = Home() + "/policies";
        std::filesystem::create_directories(root);
        const std::string path =
            root + "/" + flhelper::SettingsDomainDefinitions::settingsPListName() + ".json";
        {
            std::ofstream out(path, std::ios::trunc);
            out << json;
        }
        ::chmod(path.c_str(), 0644);
        return first->ReloadPolicies({root, ::getuid()});
    }

    std::shared_ptr<flhelper::Settings> first;
    std::shared_ptr<flhelper::Settings> second;
    std::shared_ptr<flsettings::FLUserDefaultsImpl> defaults;
};

}  // namespace fltest
