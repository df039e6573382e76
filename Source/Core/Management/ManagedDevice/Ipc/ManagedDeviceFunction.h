#pragma once

#include <cstdint>

// The wire vocabulary of the managed-device command (class 1, type 137): parameter 1 names the function,
// parameter 2 the kind of message, parameter 100 carries the argument or result.
namespace flhelper::ManagedDeviceV2Internal {

enum class Function : uint32_t {
    Unsubscribe = 1,
    GetModuleState = 2,
    GetManagerPublicKey = 3,
    GetManagerMappings = 4,
    GetManager = 5,
    GetManagers = 6,
    GetProperty = 7,
    GetPropertiesByType = 8,
    GetProperties = 9,
    SubscribeChanged = 10,
    Sync = 11,
    SubmitManagerId = 12,
    SubmitManagerRequest = 13,
    SubscribeManagerData = 14,
};

enum class FunctionType : uint32_t {
    Request = 0,
    Response = 1,
    Event = 2,
};

inline constexpr uint8_t CommandType = 137;
inline constexpr uint8_t CommandClass = 1;
// Requests go to the service process.
inline constexpr uint32_t ServiceProcessMask = 1;

inline constexpr uint8_t ParamFunction = 1;
inline constexpr uint8_t ParamFunctionType = 2;
inline constexpr uint8_t ParamData = 100;

}  // namespace flhelper::ManagedDeviceV2Internal
