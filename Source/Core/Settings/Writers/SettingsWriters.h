#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/Interface/ISettings.h"

// Free writers: each builds a settings value of one kind and writes it through ISettings::SetValue,
// passing the option (flag byte) and the change source (0 User, 1 Logic) on unchanged. Without a
// settings object (a null pointer) they do nothing. A write to an enforced property is refused by the store.
namespace flsettings {

// An int value (alternative 1).
void WriteSettingInt(ISettings* settings, const std::wstring& name, int32_t value, int32_t option = 0,
                     int32_t changedBy = 0);
void WriteSettingInt(const std::shared_ptr<ISettings>& settings, const std::wstring& name, int32_t value,
                     int32_t option = 0, int32_t changedBy = 0);

// A wide-text value (alternative 2).
void WriteSettingString(ISettings* settings, const std::wstring& name, const std::wstring& value,
                        int32_t option = 0, int32_t changedBy = 0);
void WriteSettingString(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                        const std::wstring& value, int32_t option = 0, int32_t changedBy = 0);

// A bool value (alternative 3).
void SetSettingValueBool(ISettings* settings, const std::wstring& name, bool value, int32_t option = 0,
                         int32_t changedBy = 0);
void SetSettingValueBool(const std::shared_ptr<ISettings>& settings, const std::wstring& name, bool value,
                         int32_t option = 0, int32_t changedBy = 0);

// A byte-array value (alternative 4). The value shares the given buffer; the wrapper form shares its buffer.
void SetSettingValueByteArray(ISettings* settings, const std::wstring& name,
                              const flstd::ByteArrayTuple& value, int32_t option = 0, int32_t changedBy = 0);
void SetSettingValueByteArray(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                              const flstd::ByteArrayTuple& value, int32_t option = 0, int32_t changedBy = 0);
void SetSettingValueByteArray(ISettings* settings, const std::wstring& name,
                              const flstd::ByteArrayWrapper& value, int32_t option = 0,
                              int32_t changedBy = 0);
void SetSettingValueByteArray(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                              const flstd::ByteArrayWrapper& value, int32_t option = 0,
                              int32_t changedBy = 0);

// A list of int32 (alternative 5).
void SetSettingValueIntList(ISettings* settings, const std::wstring& name, const std::vector<int32_t>& value,
                            int32_t option = 0, int32_t changedBy = 0);
void SetSettingValueIntList(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                            const std::vector<int32_t>& value, int32_t option = 0, int32_t changedBy = 0);

// A list of wide texts (alternative 6); SetSettingValueStringVector is the same writer.
void SetSettingValueStringList(ISettings* settings, const std::wstring& name,
                               const std::vector<std::wstring>& value, int32_t option = 0,
                               int32_t changedBy = 0);
void SetSettingValueStringList(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                               const std::vector<std::wstring>& value, int32_t option = 0,
                               int32_t changedBy = 0);
void SetSettingValueStringVector(ISettings* settings, const std::wstring& name,
                                 const std::vector<std::wstring>& value, int32_t option = 0,
                                 int32_t changedBy = 0);
void SetSettingValueStringVector(const std::shared_ptr<ISettings>& settings, const std::wstring& name,
                                 const std::vector<std::wstring>& value, int32_t option = 0,
                                 int32_t changedBy = 0);

}  // namespace flsettings
