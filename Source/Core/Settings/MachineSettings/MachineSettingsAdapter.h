#pragma once

#include <memory>

#include "Core/Helper/Std/nn.h"
#include "Core/Settings/MachineSettings/IMachineSettingsAdapter.h"

namespace flnetwork {

class IMachineSettingsConnection;

// The machine settings as the network control and the inter-process set-up see them: the adapter interface
// over one settings object, plus the two hand-overs of settings to another process. It keeps the settings
// object alive. Any thread may call.
class MachineSettingsAdapter : public IMachineSettingsAdapter {
public:
    explicit MachineSettingsAdapter(flstd::nn<std::shared_ptr<MachineSettings>> settings);
    ~MachineSettingsAdapter() override;

    int32_t GetInt(const std::wstring& name) const override;
    bool GetBool(const std::wstring& name) const override;
    std::wstring GetString(const std::wstring& name) const override;
    std::vector<std::wstring> GetStringList(const std::wstring& name) const override;
    flsettings::SettingValue GetValue(const std::wstring& name) const override;

    void SetInt(const std::wstring& name, int32_t value) override;
    void SetBool(const std::wstring& name, bool value) override;
    void SetString(const std::wstring& name, const std::wstring& value) override;
    void SetStringList(const std::wstring& name, const std::vector<std::wstring>& value) override;
    void SetValue(const std::wstring& name, const flsettings::SettingValue& value) override;

    boost::signals2::connection ConnectChanged(const std::wstring& name,
                                               flsettings::PropertyChangedNotifySlot slot,
                                               bool notifyNow) override;

    std::shared_ptr<MachineSettings> GetSettings() const override;
    bool RestoreAttractionGUID() override;

    // MachineSettings::SendAllMachineSettings and SynchroniseAllInternalMachineSettings.
    bool SendAllMachineSettings(IMachineSettingsConnection& connection);
    bool SynchroniseAllInternalMachineSettings(IMachineSettingsConnection& connection);

private:
    flstd::nn<std::shared_ptr<MachineSettings>> m_settings;
};

}  // namespace flnetwork
