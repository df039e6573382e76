#pragma once

#include <cstdint>

#include "Core/Helper/Command/BCommand.h"

// The control-center message: command type 71 of class 1, parameter 1 the function code (4 bytes,
// unsigned); the other parameters depend on the code.
namespace flinterprocessbase::controlcenter {

inline constexpr uint8_t MessageType = 71;
inline constexpr uint8_t MessageClass = 1;
// The network side is process type 1; its bit in a destination mask.
inline constexpr uint32_t NetworkSideMask = 1;

// Function codes. Requests go to the network side; answers and forwarded packets come back.
enum Function : uint32_t {
    FunctionRegisterPacketCallback = 1,
    FunctionKeyRequest = 2,
    FunctionSendPacket = 3,
    FunctionSendPacketWithArgument = 4,
    FunctionSendResult = 5,
    FunctionPacket = 6,
    FunctionSetOptionFlags = 7,
    FunctionDeleteAllManagers = 8,
    FunctionAccountRequest = 9,
    FunctionAccountAnswer = 10,
    FunctionIdentityRequest = 11,
    FunctionGetKey = 12,
    FunctionLookupKeyFlags = 13,
    FunctionReleasePacketCallback = 14,
    FunctionSendValuePair = 15,
    FunctionQuerySwitch = 16,
    FunctionSetSwitch = 17,
};

// A new message of the function.
inline flhelper::BCommand MakeMessage(uint32_t function) {
    flhelper::BCommand message(MessageType, MessageClass);
    message.AddParamUInt32(1, function);
    return message;
}

}  // namespace flinterprocessbase::controlcenter
