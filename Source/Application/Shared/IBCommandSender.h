#pragma once

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flcommandbroker {

// Sends commands on behalf of a component that does not know how they travel, and can be switched off.
class IBCommandSender {
public:
    using Callback = flinterprocessbase::IInterProcessBase::ResultCallback;

    virtual ~IBCommandSender();

    // Sends the command; the callback (may be empty) gets the answer. False when it could not be sent.
    virtual bool SendCommand(flhelper::BCommand& command, Callback callback) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace flcommandbroker
