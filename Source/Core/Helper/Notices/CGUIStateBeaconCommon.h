#pragma once

#include "Core/Management/ClientBase/CGUIStateBeacon.h"

namespace flshared {

// The core library's GUI state beacon: sends its state command to the user-interface process (process
// type 2) through the process-wide IPC object, without result callback. Without an IPC object nothing is
// sent. The login code holds such beacons while an authentication runs, e.g. (8, 0, on).
class CGUIStateBeaconCommon : public flclientbase::CGUIStateBeacon {
public:
    static constexpr uint32_t UserInterfaceProcessType = 2;

    // Sends the "on" command at once when created on.
    CGUIStateBeaconCommon(int kind, int id, bool state);
    // Switches the beacon off, so one that was on announces its end. A failure to send is logged, never
    // thrown out of the destructor.
    ~CGUIStateBeaconCommon() override;

protected:
    void Notify(const flhelper::BCommand& command) override;
};

}  // namespace flshared
