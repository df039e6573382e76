#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <mutex>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"

namespace flinterprocessbase {

// A packet registration with the network side's control center. Releasing it (or destroying it) drops the
// subscriber's slot first, then tells the network side to forget the registration.
class ControlCenterCallbackHandle : public NetworkCallbackHandleBase {
public:
    // `forget` (may be empty) runs once on release, after the slot is gone, so the owner of the registry
    // can drop the registration's entry.
    ControlCenterCallbackHandle(uint8_t commandClass, uint8_t commandType,
                                const boost::uuids::uuid& callbackId, flstd::SignalConnection connection,
                                std::function<void()> forget);
    ~ControlCenterCallbackHandle() override;

    // Only the first call sends the release to the network side.
    void Release() override;

    uint8_t GetCommandClass() const { return m_commandClass; }
    uint8_t GetCommandType() const { return m_commandType; }
    const boost::uuids::uuid& GetCallbackId() const { return m_callbackId; }

private:
    const uint8_t m_commandClass;
    const uint8_t m_commandType;
    const boost::uuids::uuid m_callbackId;
    std::once_flag m_released;
    std::function<void()> m_forget;
};

}  // namespace flinterprocessbase
