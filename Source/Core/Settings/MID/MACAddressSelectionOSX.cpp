#include "Core/Settings/MID/MACAddressSelectionOSX.h"

#include <boost/format.hpp>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Platform/MachineIdentity/HardwareAddressSource.h"

namespace flnetwork {

namespace {

constexpr int StepLogLevel = 300;

}  // namespace

MACAddressSelectionOSX::MACAddressSelectionOSX(std::shared_ptr<flsettings::ISettings> settings)
    : flmid::MACAddressSelection(HighestVersion), m_settings(std::move(settings)) {
    MACAddressSelectionOSX::Init();
}

MACAddressSelectionOSX::Address MACAddressSelectionOSX::GetMACAddressFromSystem() const {
    const auto found = flplatform::HardwareAddressSource::Read();
    if (!found) {
        LogFormat(boost::wformat(L"%1%: No ethernet interfaces have been found.") %
                      L"MACAddressSelectionOSX::FindEthernetInterfaces",
                  StepLogLevel);
        return Address{};
    }
    return *found;
}

void MACAddressSelectionOSX::Init() {
    static constexpr wchar_t Step[] = L"MACAddressSelectionOSX::Init";
    Address address = GetMACAddressFromSystem();
    if (IsZero(address) && m_settings) {
        const std::vector<std::wstring> last = m_settings->GetStringVector(MachineSettingsKeys::LastMACUsed);
        if (last.empty()) {
            LogFormat(boost::wformat(L"%1%: No previous MAC address found") % Step, StepLogLevel);
        } else {
            try {
                address = Parse(last.front());
            } catch (const std::exception&) {
                LogFormat(boost::wformat(L"%1%: Unabled to parse MAC address") % Step, StepLogLevel);
                address = Address{};
            }
        }
    }
    for (int32_t version = 0; version <= GetHighestVersion(); ++version) SetMACAddress(version, address);
    if (!IsZero(address) && m_settings) {
        const std::wstring text = FormatForStorage(address);
        if (!text.empty()) {
            m_settings->SetValueByLogic(MachineSettingsKeys::LastMACUsed,
                                        flsettings::SettingValue(std::vector<std::wstring>{text}));
        }
    }
}

}  // namespace flnetwork
