#include "Core/Settings/Configuration/ConfigurationCommand.h"

#include <cstring>

namespace flconfiguration {

namespace {

flstd::ByteArrayWrapper EncodeValue(const DecisionDataValue& value) {
    std::vector<uint8_t> bytes;
    bytes.push_back(value.GetKind());
    if (value.GetKind() == DecisionDataValue::KindInteger) {
        const auto number = static_cast<uint32_t>(value.GetInt());
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(number >> shift));
    } else if (value.GetKind() == DecisionDataValue::KindString) {
        bytes.insert(bytes.end(), value.GetString().begin(), value.GetString().end());
    }
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

std::optional<DecisionDataValue> DecodeValue(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    switch (bytes[0]) {
        case DecisionDataValue::KindEmpty:
            if (bytes.size() != 1) return std::nullopt;
            return DecisionDataValue::Clear();
        case DecisionDataValue::KindInteger: {
            if (bytes.size() != 5) return std::nullopt;
            uint32_t number = 0;
            for (int index = 0; index < 4; ++index)
                number |= static_cast<uint32_t>(bytes[1 + index]) << (8 * index);
            return DecisionDataValue::FromInt(static_cast<int32_t>(number));
        }
        case DecisionDataValue::KindString:
            return DecisionDataValue::FromString(std::string(bytes.begin() + 1, bytes.end()));
        default:
            return std::nullopt;
    }
}

std::optional<flhelper::BCommand> ParseNested(const flhelper::BCommand& command) {
    if (!command.HasParam(ConfigurationCommand::ParamPayload)) return std::nullopt;
    flhelper::BCommand nested;
    if (!nested.TryDeserializeByteArray(command.GetParam(ConfigurationCommand::ParamPayload)))
        return std::nullopt;
    return nested;
}

}  // namespace

flhelper::BCommand ConfigurationCommand::MakeEvent(uint32_t eventCode) {
    flhelper::BCommand command(CommandType, CommandClass);
    command.AddParamUInt32(ParamEventCode, eventCode);
    return command;
}

flhelper::BCommand ConfigurationCommand::MakeSetDecisionData(
    const std::map<uint32_t, DecisionDataValue>& values) {
    flhelper::BCommand nested;
    for (const auto& [type, value] : values) {
        if (type > MaxDecisionDataType) continue;
        nested.AddParamByteArray(static_cast<uint8_t>(type), EncodeValue(value));
    }
    auto command = MakeEvent(EventSetDecisionData);
    command.AddParamByteArray(ParamPayload, nested.Serialize());
    return command;
}

flhelper::BCommand ConfigurationCommand::MakeClearDecisionData(const std::vector<uint32_t>& types) {
    auto command = MakeEvent(EventClearDecisionData);
    command.AddParamVectorOfUInt(ParamPayload, types);
    if (types.empty()) command.AddEmptyParam(ParamPayload);
    return command;
}

flhelper::BCommand ConfigurationCommand::MakeRegisterFeature(uint32_t featureId) {
    auto command = MakeEvent(EventRegisterFeature);
    command.AddParamUInt32(ParamPayload, featureId);
    return command;
}

flhelper::BCommand ConfigurationCommand::MakeRemoveRegistration(uint32_t featureId) {
    auto command = MakeEvent(EventRemoveRegistration);
    command.AddParamUInt32(ParamPayload, featureId);
    return command;
}

flhelper::BCommand ConfigurationCommand::MakeFeatureConfiguration(const flhelper::BCommand& delivery) {
    auto command = MakeEvent(EventFeatureConfiguration);
    command.AddParamByteArray(ParamPayload, delivery.Serialize());
    return command;
}

flhelper::BCommand ConfigurationCommand::MakeDelivery(uint32_t featureId, uint32_t itemId,
                                                      const flstd::ByteArrayWrapper& value,
                                                      std::optional<uint8_t> kind) {
    auto command = flhelper::BCommand::MakeParticipantCommand(DeliveryType);
    command.AddParamUInt32(ParamItemId, itemId);
    command.AddParamByteArray(ParamItemValue, value);
    command.AddParamUInt32(ParamFeatureId, featureId);
    if (kind) command.AddParamUInt8(ParamItemKind, *kind);
    return command;
}

bool ConfigurationCommand::IsConfigurationCommand(const flhelper::BCommand& command) {
    return command.GetCommandType() == CommandType && command.GetCommandClass() == CommandClass;
}

bool ConfigurationCommand::IsDelivery(const flhelper::BCommand& command) {
    return command.GetCommandType() == DeliveryType && command.GetCommandClass() == DeliveryClass;
}

std::optional<uint32_t> ConfigurationCommand::GetEventCode(const flhelper::BCommand& command) {
    if (!IsConfigurationCommand(command)) return std::nullopt;
    return command.GetParamUInt32Optional(ParamEventCode);
}

std::optional<uint32_t> ConfigurationCommand::GetPayloadUInt32(const flhelper::BCommand& command) {
    return command.GetParamUInt32Optional(ParamPayload);
}

std::optional<std::map<uint32_t, DecisionDataValue>> ConfigurationCommand::ParseSetDecisionData(
    const flhelper::BCommand& command) {
    if (GetEventCode(command) != EventSetDecisionData) return std::nullopt;
    const auto nested = ParseNested(command);
    if (!nested) return std::nullopt;
    std::map<uint32_t, DecisionDataValue> values;
    for (const uint8_t type : nested->GetParamIds()) {
        if (type > MaxDecisionDataType) return std::nullopt;
        const auto value = DecodeValue(nested->GetParamAsBuffer(type));
        if (!value) return std::nullopt;
        values[type] = *value;
    }
    return values;
}

std::optional<std::vector<uint32_t>> ConfigurationCommand::ParseClearDecisionData(
    const flhelper::BCommand& command) {
    if (GetEventCode(command) != EventClearDecisionData || !command.HasParam(ParamPayload))
        return std::nullopt;
    if (command.GetParamLength(ParamPayload) == 0) return std::vector<uint32_t>{};
    auto [length, types] = command.GetParamVectorOfUInt(ParamPayload);
    if (length == 0) return std::nullopt;
    return types;
}

std::optional<flhelper::BCommand> ConfigurationCommand::ParseFeatureConfiguration(
    const flhelper::BCommand& command) {
    if (GetEventCode(command) != EventFeatureConfiguration) return std::nullopt;
    auto nested = ParseNested(command);
    if (!nested || !IsDelivery(*nested)) return std::nullopt;
    return nested;
}

}  // namespace flconfiguration
