#include "Core/Settings/MachineSettings/MachineSettingsAdapter.h"

#include <utility>

#include "Core/Settings/MachineSettings/MachineSettings.h"

namespace flnetwork {

using flsettings::SettingValue;

MachineSettingsAdapter::MachineSettingsAdapter(flstd::nn<std::shared_ptr<MachineSettings>> settings)
    : m_settings(std::move(settings)) {}

MachineSettingsAdapter::~MachineSettingsAdapter() = default;

int32_t MachineSettingsAdapter::GetInt(const std::wstring& name) const { return m_settings->GetInt(name); }

bool MachineSettingsAdapter::GetBool(const std::wstring& name) const { return m_settings->GetBool(name); }

std::wstring MachineSettingsAdapter::GetString(const std::wstring& name) const {
    return m_settings->GetString(name);
}

std::vector<std::wstring> MachineSettingsAdapter::GetStringList(const std::wstring& name) const {
    return m_settings->GetStringVector(name);
}

SettingValue MachineSettingsAdapter::GetValue(const std::wstring& name) const {
    return m_settings->GetValue(name);
}

void MachineSettingsAdapter::SetInt(const std::wstring& name, int32_t value) {
    m_settings->SetValueByLogic(name, SettingValue(value));
}

void MachineSettingsAdapter::SetBool(const std::wstring& name, bool value) {
    m_settings->SetValueByLogic(name, SettingValue(value));
}

void MachineSettingsAdapter::SetString(const std::wstring& name, const std::wstring& value) {
    m_settings->SetValueByLogic(name, SettingValue(value));
}

void MachineSettingsAdapter::SetStringList(const std::wstring& name, const std::vector<std::wstring>& value) {
    m_settings->SetValueByLogic(name, SettingValue(value));
}

void MachineSettingsAdapter::SetValue(const std::wstring& name, const SettingValue& value) {
    m_settings->SetValueByLogic(name, value);
}

boost::signals2::connection MachineSettingsAdapter::ConnectChanged(const std::wstring& name,
                                                                   flsettings::PropertyChangedNotifySlot slot,
                                                                   bool notifyNow) {
    return m_settings->ConnectSettingChanged(name, std::move(slot), notifyNow);
}

std::shared_ptr<MachineSettings> MachineSettingsAdapter::GetSettings() const { return m_settings; }

bool MachineSettingsAdapter::RestoreAttractionGUID() { return m_settings->RestoreAttractionGUID(); }

bool MachineSettingsAdapter::SendAllMachineSettings(IMachineSettingsConnection& connection) {
    return m_settings->SendAllMachineSettings(connection);
}

bool MachineSettingsAdapter::SynchroniseAllInternalMachineSettings(IMachineSettingsConnection& connection) {
    return m_settings->SynchroniseAllInternalMachineSettings(connection);
}

}  // namespace flnetwork
