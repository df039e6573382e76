#include "Core/Helper/CommandHeader/VariantParam.h"

#include <string>
#include <type_traits>
#include <vector>

#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Settings/SettingValue/SettingValueKind.h"

namespace flhelper {

namespace Kind = flsettings::SettingValueKind;
using flsettings::SettingValue;

namespace {

void AddVectorOfBool(BCommand& command, uint8_t id, const std::vector<bool>& values) {
    if (values.empty()) return;
    std::vector<flstd::ByteArrayWrapper> elements;
    elements.reserve(values.size());
    for (bool v : values) elements.push_back(SerializeInteger8(v ? 1 : 0));
    command.AddParamByteArray(id, ByteArrayHelper::VectorToByteArray(elements));
}

void AddVectorOfByteArrayTuple(BCommand& command, uint8_t id,
                               const std::vector<flstd::ByteArrayTuple>& values) {
    std::vector<flstd::ByteArrayWrapper> elements;
    elements.reserve(values.size());
    for (const flstd::ByteArrayTuple& v : values)
        elements.push_back(flstd::ByteArrayWrapper::FromByteArrayTuple(v));
    command.AddParamVectorOfByteArray(id, elements);
}

// Reads an element list; malformed lists throw the reader's exception to the caller.
template <typename T, typename Parser>
std::pair<uint64_t, SettingValue> ReadList(const BCommand& command, uint8_t id, Parser&& parse) {
    auto [values, consumed] =
        ByteArrayHelper::ByteArrayTupleToVector<T>(command.GetParam(id), std::forward<Parser>(parse));
    return {consumed, SettingValue(std::move(values))};
}

std::pair<uint64_t, SettingValue> ReadVector(const BCommand& command, uint8_t id, uint64_t tag) {
    if (tag & Kind::Int32) return ReadList<int32_t>(command, id, DeserializeIntegerSigned);
    if (tag & Kind::Bool) return ReadList<bool>(command, id, BCommand::DeserializeBool);
    if (tag & Kind::String) return ReadList<std::wstring>(command, id, DeserializeUtf16ToWide);
    if (tag & Kind::ByteArray) {
        return ReadList<flstd::ByteArrayTuple>(
            command, id, [](const flstd::ByteArrayWrapper& element) { return element.ToByteArrayTuple(); });
    }
    if (tag & Kind::Int64) {
        auto [length, values] = command.GetParamVectorOfInt64(id);
        return {length, SettingValue(std::move(values))};
    }
    throw flstd::CException("AddParamAny F_Vector unknown type");
}

template <typename T>
std::pair<uint64_t, SettingValue> Scalar(std::pair<uint64_t, T> read) {
    return {read.first, SettingValue(read.second)};
}

}  // namespace

void AddParamAny(BCommand& command, uint8_t valueId, const SettingValue& value, uint8_t tagId) {
    if (value.IsUndefined()) return;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                command.AddParamInt32(valueId, v);
            } else if constexpr (std::is_same_v<T, std::wstring>) {
                command.AddParamString(valueId, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                command.AddParamBool(valueId, v);
            } else if constexpr (std::is_same_v<T, flstd::ByteArrayTuple>) {
                command.AddParamByteArray(valueId, v);
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                command.AddParamVectorOfInt(valueId, v);
            } else if constexpr (std::is_same_v<T, std::vector<std::wstring>>) {
                command.AddParamVectorOfString(valueId, v);
            } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
                AddVectorOfBool(command, valueId, v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                command.AddParamInt64(valueId, v);
            } else if constexpr (std::is_same_v<T, std::vector<flstd::ByteArrayTuple>>) {
                AddVectorOfByteArrayTuple(command, valueId, v);
            } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                command.AddParamVectorOfInt64(valueId, v);
            } else if constexpr (std::is_same_v<T, double>) {
                command.AddParamDouble(valueId, v);
            } else {
                static_assert(std::is_same_v<T, std::monostate>, "every alternative needs an encoding");
            }
        },
        static_cast<const flsettings::SettingValueVariant&>(value));
    command.AddParamUInt64(tagId, Kind::KindTagOf(value));
}

std::pair<uint64_t, SettingValue> GetParamVariant(const BCommand& command, uint8_t valueId, uint8_t tagId) {
    const auto [tagLength, tag] = command.GetParamUInt64(tagId);
    if (tagLength != 8) return {0, SettingValue()};

    if (tag & Kind::Vector) return ReadVector(command, valueId, tag);
    if (tag & Kind::Int32) return Scalar(command.GetParamInt32(valueId));
    if (tag & Kind::String) return Scalar(command.GetParamString(valueId));
    if (tag & Kind::Bool) return Scalar(command.GetParamBool(valueId));
    if (tag & Kind::Int64) return Scalar(command.GetParamInt64(valueId));
    if (tag & Kind::ByteArray) {
        const flstd::ByteArrayWrapper bytes = command.GetParam(valueId);
        return {bytes.GetLength(), SettingValue(bytes.ToByteArrayTuple())};
    }
    if (tag & Kind::Double) return Scalar(command.GetParamDouble(valueId));
    return {0, SettingValue()};
}

}  // namespace flhelper
