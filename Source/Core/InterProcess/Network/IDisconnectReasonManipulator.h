#pragma once

#include <cstdint>

namespace flprocessconnector {
struct ConnectedProcessInfo;
}

namespace flnetwork {

// May change the reason with which a process's departure is announced to the trackers.
class IDisconnectReasonManipulator {
public:
    IDisconnectReasonManipulator() = default;
    IDisconnectReasonManipulator(const IDisconnectReasonManipulator&) = delete;
    IDisconnectReasonManipulator& operator=(const IDisconnectReasonManipulator&) = delete;
    virtual ~IDisconnectReasonManipulator();

    // The reason to announce; `reason` unchanged to leave it.
    virtual uint32_t AmendDisconnectReason(const flprocessconnector::ConnectedProcessInfo& info,
                                           uint32_t reason) = 0;
};

}  // namespace flnetwork
