#pragma once

#include <boost/system/error_code.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flinterprocessbase {

// The pending result callbacks of the device-management requests that travel over the inter-process channel,
// numbered so that the answer (a control-center message of function 5) can name the one it is for. Every
// callback is called at most once: with the answer, or with "IPC not available" when the link goes away.
// Callbacks never run under the map's lock, so one may register another.
class IPCCallbackMap {
public:
    using Callback = std::function<void(const boost::system::error_code&, const flhelper::BCommand&)>;

    // The control-center message: command type and class, and the function number of an answer.
    static constexpr uint8_t CommandType = 71;
    static constexpr uint8_t CommandClass = 1;
    static constexpr uint32_t FunctionSendCallback = 5;

    // Parameters of the answer message.
    static constexpr uint8_t ParamFunction = 1;
    static constexpr uint8_t ParamCallbackId = 2;
    static constexpr uint8_t ParamErrorValue = 3;
    static constexpr uint8_t ParamErrorCategory = 4;
    static constexpr uint8_t ParamAnswer = 5;

    IPCCallbackMap() = default;
    IPCCallbackMap(const IPCCallbackMap&) = delete;
    IPCCallbackMap& operator=(const IPCCallbackMap&) = delete;
    // Pending callbacks are dropped without being called.
    ~IPCCallbackMap() = default;

    // Stores the callback under the next id (1, 2, ...) and returns the id.
    uint32_t Register(Callback callback);

    // Takes the callback of the id out and calls it with the error and the answer; an unknown id does
    // nothing.
    void Invoke(uint32_t id, const boost::system::error_code& error, const flhelper::BCommand& answer);

    // Takes every pending callback out and calls each, in ascending id order, with the "ManagedDevice" error
    // 16 ("IPC not available") and an empty command. Callbacks registered meanwhile stay pending.
    void CancelAll();

    // Unpacks a function-5 message (2 id, 3 error value, 4 category name, 5 answer bytes) and calls Invoke.
    // An answer whose bytes do not parse, or whose category is unknown, is logged and leaves the callback
    // waiting.
    void HandleSendCallback(const flhelper::BCommand& message);

    // The function-5 message that answers the callback id: the category name only for a failure, the answer
    // bytes only when there are any.
    static flhelper::BCommand MakeSendCommand(uint32_t id, const boost::system::error_code& error,
                                              const flstd::ByteArrayWrapper& answer);

    // How many callbacks wait.
    std::size_t PendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<uint32_t, Callback> m_callbacks;
    uint32_t m_lastId = 0;
};

}  // namespace flinterprocessbase
