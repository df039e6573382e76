#include "Core/Management/MacHelpers/PrivilegedHelper/TestMasterConfigurationHelper.h"

#include <string>
#include <utility>

#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Storage/StoragePlistOSX.h"

namespace flmachelpers {
namespace {

std::unique_ptr<flsettings::StoragePlistOSX> MachineStorage() {
    return flhelper::CreateEncryptedPlistStorage(flplatform::PreferencesUser::AnyUser, std::string(), true,
                                                 true);
}

void Write(flsettings::IStorage& storage, const std::wstring& name, const flsettings::SettingValue& value) {
    if (!storage.WriteValue(name, value, 0)) {
        ROVovaduz::sharedInstance().logErrorMessage("TestMasterConfigurationHelper: could not write " +
                                                    flstd::WideToUtf8(name) + " into the machine settings");
    }
}

}  // namespace

TestMasterConfigurationHelper TestMasterConfigurationHelper::helperWithStringArguments(
    flhelper::HelperStringArguments stringArguments) {
    return TestMasterConfigurationHelper(std::move(stringArguments));
}

TestMasterConfigurationHelper::TestMasterConfigurationHelper(flhelper::HelperStringArguments stringArguments)
    : m_stringArguments(std::move(stringArguments)) {}

void TestMasterConfigurationHelper::configureTestMaster(const TestMasterConfiguration& configuration,
                                                        bool /*isAgent*/) const {
    const std::string keepAlive = configuration.keepAliveServerName.value_or(std::string());
    const std::string router = configuration.customRouter.value_or(std::string());
    const auto storage = MachineStorage();
    Write(*storage, L"KeepAliveServerName", flsettings::SettingValue(flstd::Utf8ToWide(keepAlive)));
    Write(*storage, L"CustomRouter", flsettings::SettingValue(flstd::Utf8ToWide(router)));
    // Stored as the boolean the settings read it as.
    Write(*storage, L"UseTestMasterKeys", flsettings::SettingValue(!keepAlive.empty()));
}

void TestMasterConfigurationHelper::configureConsoleUrlPrefix(int32_t value) const {
    const auto storage = MachineStorage();
    if (value <= 0) {
        if (!storage->RemoveValue(L"ConsoleUrlPrefix")) {
            ROVovaduz::sharedInstance().logErrorMessage(
                "TestMasterConfigurationHelper: could not remove ConsoleUrlPrefix from the machine settings");
        }
        return;
    }
    Write(*storage, L"ConsoleUrlPrefix", flsettings::SettingValue(value));
}

}  // namespace flmachelpers
