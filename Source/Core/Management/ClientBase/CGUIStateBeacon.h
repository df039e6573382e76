#pragma once

#include <mutex>

#include "Core/Helper/Command/BCommand.h"

namespace flclientbase {

// A guard that tells the user-interface side that an activity of the network side (an authentication
// running, a session being created) is on or off. Subclasses send the state command over their own
// channel (Notify); their constructors send "on" at once when created on, and their destructors switch the
// beacon off, so a beacon that was on always ends with an "off" command.
//
// State command: class 1, type 54; parameter 1 = kind (u32), 3 = id (u32), 2 = state (1 byte, 0 or 1).
//
// The mutex guards only the state; the command is built and sent after it is released, so two threads
// changing the state at the same time may send their commands in either order.
class CGUIStateBeacon {
public:
    static constexpr uint8_t StateCommandClass = 1;
    static constexpr uint8_t StateCommandType = 54;
    static constexpr uint8_t ParamKind = 1;
    static constexpr uint8_t ParamState = 2;
    static constexpr uint8_t ParamId = 3;

    // Stores the three values; sends nothing (the subclass decides).
    CGUIStateBeacon(int kind, int id, bool state);
    virtual ~CGUIStateBeacon();

    CGUIStateBeacon(const CGUIStateBeacon&) = delete;
    CGUIStateBeacon& operator=(const CGUIStateBeacon&) = delete;

    // Replaces the state; when it changed, sends the state command of the new state through Notify.
    void SetState(bool state);
    bool GetState() const;
    int GetKind() const { return m_kind; }
    int GetId() const { return m_id; }

    // The state command of this beacon for the given state.
    flhelper::BCommand BuildStateCommand(bool state) const;

protected:
    // Sends the state command over the subclass's channel.
    virtual void Notify(const flhelper::BCommand& command) = 0;

private:
    const int m_kind;
    const int m_id;
    bool m_state;
    mutable std::mutex m_mutex;
};

}  // namespace flclientbase
