#include "Core/Settings/Interface/ISettings.h"

#include <utility>

namespace flsettings {

boost::signals2::connection ISettings::ConnectValueChanged(const std::wstring& name,
                                                           PropertyChangedNotifySlot slot, bool notifyNow) {
    return ConnectValueChanged(
        name, [slot = std::move(slot)](const std::wstring&, const SettingValue&) { slot(); }, notifyNow);
}

boost::signals2::connection ISettings::ConnectPropertySignalWithFlag(const std::wstring& name,
                                                                     PropertyChangedBySlot slot,
                                                                     bool notifyNow) {
    return ConnectPropertySignalWithFlag(
        name,
        [slot = std::move(slot)](const std::wstring&, const SettingValue&, PropertyChangedBy changedBy) {
            slot(changedBy);
        },
        notifyNow);
}

boost::signals2::connection ISettings::ConnectPropertySignalWithFlag(const std::wstring& name,
                                                                     PropertyChangedNotifySlot slot,
                                                                     bool notifyNow) {
    return ConnectPropertySignalWithFlag(
        name,
        [slot = std::move(slot)](const std::wstring&, const SettingValue&, PropertyChangedBy) { slot(); },
        notifyNow);
}

}  // namespace flsettings
