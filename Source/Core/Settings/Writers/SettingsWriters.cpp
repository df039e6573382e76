#include "Core/Settings/Writers/SettingsWriters.h"

#include <utility>

namespace flsettings {

namespace {

void Write(ISettings* settings, const std::wstring& name, SettingValue value, int32_t option,
           int32_t changedBy) {
    if (settings == nullptr) return;
    settings->SetValue(name, value, option, static_cast<PropertyChangedBy>(changedBy));
}

}  // namespace

void WriteSettingInt(ISettings* settings, const std::wstring& name, int32_t value, int32_t option,
                     int32_t changedBy) {
    Write(settings, name, SettingValue(value), option, changedBy);
}

void WriteSettingInt(const std::shared_ptr<ISettings>& settings, const std::wstring& name, int32_t value,
                     int32_t option, int32_t changedBy) {
    WriteSettingInt(settings.get(), name, value, option, changedBy);
}

void WriteSettingString(ISettings* settings, const std::wstring& name, const std::wstring& value,
                        int32_t option, int32_t changedBy) {
    Write(settings, name, SettingValue(value), option, changedBy);
}

void WriteSettingString(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                        const std::wstring& value, int32_t option, int32_t changedBy) {
    WriteSettingString(settings.get(), name, value, option, changedBy);
}

void SetSettingValueBool(ISettings* settings, const std::wstring& name, bool value, int32_t option,
                         int32_t changedBy) {
    Write(settings, name, SettingValue(value), option, changedBy);
}

void SetSettingValueBool(const std::shared_ptr<ISettings>& settings, const std::wstring& name, bool value,
                         int32_t option, int32_t changedBy) {
    SetSettingValueBool(settings.get(), name, value, option, changedBy);
}

void SetSettingValueByteArray(ISettings* settings, const std::wstring& name,
                              const flstd::ByteArrayTuple& value, int32_t option, int32_t changedBy) {
    Write(settings, name, SettingValue(value), option, changedBy);
}

void SetSettingValueByteArray(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                              const flstd::ByteArrayTuple& value, int32_t option, int32_t changedBy) {
    SetSettingValueByteArray(settings.get(), name, value, option, changedBy);
}

void SetSettingValueByteArray(ISettings* settings, const std::wstring& name,
                              const flstd::ByteArrayWrapper& value, int32_t option, int32_t changedBy) {
    SetSettingValueByteArray(settings, name, value.ToByteArrayTuple(), option, changedBy);
}

void SetSettingValueByteArray(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                              const flstd::ByteArrayWrapper& value, int32_t option, int32_t changedBy) {
    SetSettingValueByteArray(settings.get(), name, value.ToByteArrayTuple(), option, changedBy);
}

void SetSettingValueIntList(ISettings* settings, const std::wstring& name, const std::vector<int32_t>& value,
                            int32_t option, int32_t changedBy) {
    Write(settings, name, SettingValue(value), option, changedBy);
}

void SetSettingValueIntList(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                            const std::vector<int32_t>& value, int32_t option, int32_t changedBy) {
    SetSettingValueIntList(settings.get(), name, value, option, changedBy);
}

void SetSettingValueStringList(ISettings* settings, const std::wstring& name,
                               const std::vector<std::wstring>& value, int32_t option, int32_t changedBy) {
    Write(settings, name, SettingValue(value), option, changedBy);
}

void SetSettingValueStringList(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                               const std::vector<std::wstring>& value, int32_t option, int32_t changedBy) {
    SetSettingValueStringList(settings.get(), name, value, option, changedBy);
}

void SetSettingValueStringVector(ISettings* settings, const std::wstring& name,
                                 const std::vector<std::wstring>& value, int32_t option, int32_t changedBy) {
    SetSettingValueStringList(settings, name, value, option, changedBy);
}

void SetSettingValueStringVector(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                                 const std::vector<std::wstring>& value, int32_t option, int32_t changedBy) {
    SetSettingValueStringList(settings.get(), name, value, option, changedBy);
}

}  // namespace flsettings
