#pragma once

#include <cstdint>
#include <set>

#include "Core/Helper/Signals/Signal.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"

namespace flauditlog {

// The application's inter-process object as the audit log uses it: sending, registering command handlers
// and hearing of processes that connect. The application's IPC object implements it.
class IAuditLogIpc : public virtual flinterprocessbase::IInterProcessBase {
public:
    ~IAuditLogIpc() override;

    // Hands received commands of the class and of one of the types to the handler, which is kept weakly; a
    // class the object does not dispatch ignores the registration.
    virtual void RegisterHandler(uint8_t commandClass, const std::set<uint8_t>& commandTypes,
                                 const flinterprocessbase::PrioritizedHandler& handler) = 0;

    // Emitted with the process type of a process that has just connected, on the thread that saw it.
    virtual flstd::Signal<void(uint32_t)>& ProcessConnectedSignal() = 0;
};

}  // namespace flauditlog
