#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Settings/Properties/PropertySlots.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flnetwork {

class MachineSettings;

// What the network control and its helpers need of the machine settings: typed reads and writes by name,
// change subscriptions by name, the settings object itself and the attraction-GUID restore.
class IMachineSettingsAdapter {
public:
    virtual ~IMachineSettingsAdapter();

    virtual int32_t GetInt(const std::wstring& name) const = 0;
    virtual bool GetBool(const std::wstring& name) const = 0;
    virtual std::wstring GetString(const std::wstring& name) const = 0;
    virtual std::vector<std::wstring> GetStringList(const std::wstring& name) const = 0;
    virtual flsettings::SettingValue GetValue(const std::wstring& name) const = 0;

    // Writes with change source Logic (an enforced setting is not changed).
    virtual void SetInt(const std::wstring& name, int32_t value) = 0;
    virtual void SetBool(const std::wstring& name, bool value) = 0;
    virtual void SetString(const std::wstring& name, const std::wstring& value) = 0;
    virtual void SetStringList(const std::wstring& name, const std::vector<std::wstring>& value) = 0;
    virtual void SetValue(const std::wstring& name, const flsettings::SettingValue& value) = 0;

    // The slot runs after every change of the setting (and once at once with notifyNow). The subscription
    // lasts until the connection is disconnected.
    virtual boost::signals2::connection ConnectChanged(const std::wstring& name,
                                                       flsettings::PropertyChangedNotifySlot slot,
                                                       bool notifyNow) = 0;

    // The settings object.
    virtual std::shared_ptr<MachineSettings> GetSettings() const = 0;

    // When "MIDAttractionGUID" is empty and "MIDAttractionGUIDBackup" is set, the GUID takes the backup and
    // the backup is cleared. True when it moved the backup.
    virtual bool RestoreAttractionGUID() = 0;
};

}  // namespace flnetwork
