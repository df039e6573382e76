#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/Configuration/DecisionDataValue.h"

namespace flconfiguration {

// The command forms that carry configuration traffic between a process's hub, the IPC handler and the
// network-side hub.
//
// Configuration command: class 1, type 110; parameter 1 the event code (u32), parameter 4 its payload.
//   1 set decision data     payload: a nested command, parameter id = decision-data type, value = kind byte
//                           (0 empty, 1 integer, 2 string) followed by the int32 (little-endian) or the UTF-8
//   2 clear decision data   payload: the list of decision-data types (u32 list)
//   3 login state changed   payload: bool
//   4 register a feature    payload: feature id (u32)
//   5 remove a registration payload: feature id (u32)
//   6 feature configuration payload: a nested delivery command (below), handler -> process
//   8 OS user session ended payload: session id (u32)
//
// Delivery of one configuration item: class 6, type 37; parameter 1 the item id (u32), parameter 2 the value
// in the item's type, parameter 3 the feature id (u32) and, optionally, parameter 4 the value kind the sender
// meant (one byte, the adapter kinds 1 to 4); a value whose stated kind is not the declared one is refused.
class ConfigurationCommand {
public:
    static constexpr uint8_t CommandType = 110;
    static constexpr uint8_t CommandClass = 1;
    static constexpr uint8_t ParamEventCode = 1;
    static constexpr uint8_t ParamPayload = 4;

    static constexpr uint32_t EventSetDecisionData = 1;
    static constexpr uint32_t EventClearDecisionData = 2;
    static constexpr uint32_t EventLoginStateChanged = 3;
    static constexpr uint32_t EventRegisterFeature = 4;
    static constexpr uint32_t EventRemoveRegistration = 5;
    static constexpr uint32_t EventFeatureConfiguration = 6;
    static constexpr uint32_t EventOSSessionEnded = 8;

    static constexpr uint8_t DeliveryType = 37;
    static constexpr uint8_t DeliveryClass = 6;
    static constexpr uint8_t ParamItemId = 1;
    static constexpr uint8_t ParamItemValue = 2;
    static constexpr uint8_t ParamFeatureId = 3;
    static constexpr uint8_t ParamItemKind = 4;

    // The largest decision-data type the nested command can carry (its parameter ids are 8-bit and the
    // header ids from 238 up are reserved).
    static constexpr uint32_t MaxDecisionDataType = 237;

    // A class-1 type-110 command with the event code and no payload.
    static flhelper::BCommand MakeEvent(uint32_t eventCode);
    // Types above MaxDecisionDataType are left out; the caller logs them.
    static flhelper::BCommand MakeSetDecisionData(const std::map<uint32_t, DecisionDataValue>& values);
    static flhelper::BCommand MakeClearDecisionData(const std::vector<uint32_t>& types);
    static flhelper::BCommand MakeRegisterFeature(uint32_t featureId);
    static flhelper::BCommand MakeRemoveRegistration(uint32_t featureId);
    static flhelper::BCommand MakeFeatureConfiguration(const flhelper::BCommand& delivery);
    // A delivery command; without `kind` the kind parameter is left out.
    static flhelper::BCommand MakeDelivery(uint32_t featureId, uint32_t itemId,
                                           const flstd::ByteArrayWrapper& value, std::optional<uint8_t> kind);

    // True for class 1, type 110.
    static bool IsConfigurationCommand(const flhelper::BCommand& command);
    // True for class 6, type 37.
    static bool IsDelivery(const flhelper::BCommand& command);
    // The event code of a configuration command (parameter 1 with exactly 4 bytes).
    static std::optional<uint32_t> GetEventCode(const flhelper::BCommand& command);
    // The u32 payload (feature id, session id), when it has exactly 4 bytes.
    static std::optional<uint32_t> GetPayloadUInt32(const flhelper::BCommand& command);
    // The decision data of an event-1 command; nothing when the payload is malformed.
    static std::optional<std::map<uint32_t, DecisionDataValue>> ParseSetDecisionData(
        const flhelper::BCommand& command);
    // The types of an event-2 command; nothing when the payload is malformed.
    static std::optional<std::vector<uint32_t>> ParseClearDecisionData(const flhelper::BCommand& command);
    // The delivery nested in an event-6 command; nothing when it is malformed or no delivery.
    static std::optional<flhelper::BCommand> ParseFeatureConfiguration(const flhelper::BCommand& command);
};

}  // namespace flconfiguration
