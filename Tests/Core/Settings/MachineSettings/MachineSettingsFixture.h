#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Settings/MachineSettings/IMachineSettingsConnection.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Platform/Preferences/PreferencesScope.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A connection that records what it is handed.
class RecordingConnection : public flnetwork::IMachineSettingsConnection {
public:
    explicit RecordingConnection(bool authenticated) : authenticated(authenticated) {}
    bool IsAuthenticated() const override { return authenticated; }
    void Send(flhelper::BCommand& command) override { sent.push_back(command); }

    bool authenticated;
    std::vector<flhelper::BCommand> sent;
};

// Machine settings over the any-user preferences of the test's home (as an ordinary user's process keeps
// them), with the policies read from the test's own policy folder and the legacy keys and the global
// cleared around each test.
class MachineSettingsFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flhelper::CEncryption::ResetOwnKeysForTests();
        flnetwork::ResetMachineSettingsForTests();
    }
    void TearDown() override {
        flnetwork::ResetMachineSettingsForTests();
        flhelper::CEncryption::ResetOwnKeysForTests();
        CoreRuntime::TearDown();
    }

    static std::shared_ptr<flsettings::IStorage> Storage() {
        return flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::AnyUser, "", true, false);
    }

    // A new object; the policy loader is made here with the test's policy folder, before any load.
    std::shared_ptr<flnetwork::MachineSettings> NewSettings(
        const std::wstring& version = L"15.1.2 BK") const {
        auto settings = std::make_shared<flnetwork::MachineSettings>(version, Storage(), false);
        settings->ReloadPolicies(PolicyOptions());
        return settings;
    }

    std::string PolicyRoot() const { return Home() + "/policies"; }
    flsettings::PolicyLoader::Options PolicyOptions() const { return {PolicyRoot(), ::getuid()}; }

    // The administrator's policy file of the settings domain (the test's user stands for the administrator).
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

}  // namespace fltest
