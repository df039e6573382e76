#include "Core/Settings/Storage/IStorage.h"

#include <utility>

namespace flsettings {
namespace {

template <typename T>
std::optional<T> ReadAs(IStorage& storage, const std::wstring& name, PropertyFlags kind) {
    std::optional<SettingValue> value = storage.ReadValue(name, kind);
    if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
    return std::get<T>(std::move(*value));
}

}  // namespace

std::optional<bool> IStorage::ReadBool(const std::wstring& name) {
    return ReadAs<bool>(*this, name, PropertyFlag::KindBool);
}

std::optional<int32_t> IStorage::ReadInt(const std::wstring& name) {
    return ReadAs<int32_t>(*this, name, PropertyFlag::KindInt32);
}

std::optional<int64_t> IStorage::ReadInt64(const std::wstring& name) {
    return ReadAs<int64_t>(*this, name, PropertyFlag::KindInt64);
}

std::optional<double> IStorage::ReadDouble(const std::wstring& name) {
    return ReadAs<double>(*this, name, PropertyFlag::KindDouble);
}

std::optional<std::wstring> IStorage::ReadString(const std::wstring& name) {
    return ReadAs<std::wstring>(*this, name, PropertyFlag::KindString);
}

std::optional<flstd::ByteArrayTuple> IStorage::ReadByteArray(const std::wstring& name) {
    return ReadAs<flstd::ByteArrayTuple>(*this, name, PropertyFlag::KindByteArray);
}

std::optional<std::vector<int32_t>> IStorage::ReadIntVector(const std::wstring& name) {
    return ReadAs<std::vector<int32_t>>(*this, name, PropertyFlag::KindVector | PropertyFlag::KindInt32);
}

std::optional<std::vector<std::wstring>> IStorage::ReadStringVector(const std::wstring& name) {
    return ReadAs<std::vector<std::wstring>>(*this, name,
                                             PropertyFlag::KindVector | PropertyFlag::KindString);
}

}  // namespace flsettings
