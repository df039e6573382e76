#pragma once

#include <memory>

namespace flauditlog {
class IAuditLogNetworkHub;
}

namespace flsettings {
class ISettings;
}

namespace flnetwork {

// The edition's object that the network core hands out to its session-information manager. Declared
// only: an edition that has none never needs its definition.
class IEditionNetworkObject;

// The hooks through which the network core lets an edition add parts of its own to the network. The core
// keeps the edition object while its network objects exist and calls the hooks at fixed points, in its own
// order, on the thread that starts or stops the network. The declaration order is the order of the virtual
// table (the destructor's two entries first, then every hook) and must not change: the core and each
// edition agree on it. Hooks whose purpose this edition does not use are named after their position and
// take nothing.
class IFLNetwork {
public:
    // An argument the core hands to a root-component hook; its meaning is the core's.
    using HookArgument = std::shared_ptr<void>;

    IFLNetwork() = default;
    IFLNetwork(const IFLNetwork&) = delete;
    IFLNetwork& operator=(const IFLNetwork&) = delete;
    virtual ~IFLNetwork();

    virtual void Hook2() = 0;
    virtual void Hook3() = 0;
    virtual void Hook4() = 0;
    virtual void Hook5() = 0;
    virtual void Hook6() = 0;
    virtual void Hook7() = 0;
    virtual void Hook8() = 0;
    virtual void Hook9() = 0;
    virtual void Hook10() = 0;
    virtual void Hook11() = 0;
    virtual void Hook12() = 0;
    virtual void Hook13() = 0;
    virtual void Hook14() = 0;
    virtual void Hook15() = 0;
    virtual void Hook16() = 0;
    virtual void Hook17() = 0;
    virtual void Hook18() = 0;
    virtual void Hook19() = 0;
    virtual void Hook20() = 0;
    virtual void Hook21() = 0;
    virtual void Hook22() = 0;
    virtual void Hook23() = 0;
    virtual void Hook24() = 0;
    virtual void Hook25() = 0;
    virtual void Hook26() = 0;
    virtual void Hook27() = 0;
    virtual void Hook28() = 0;
    virtual void Hook29() = 0;
    virtual void Hook30() = 0;
    virtual void Hook31() = 0;

    // Run only for a process of the root user: asks for the edition's root component made from the
    // argument and starts it (A with the value 1, B with 2).
    virtual void StartRootComponentA(const HookArgument& argument) = 0;
    virtual void StartRootComponentB(const HookArgument& argument) = 0;

    virtual void Hook34() = 0;
    virtual void Hook35() = 0;
    virtual void Hook36() = 0;
    virtual void Hook37() = 0;
    virtual void Hook38() = 0;
    virtual void Hook39() = 0;
    virtual void Hook40() = 0;
    virtual void Hook41() = 0;
    virtual void Hook42() = 0;
    virtual void Hook43() = 0;
    virtual void Hook44() = 0;
    virtual void Hook45() = 0;
    virtual void Hook46() = 0;

    // Start and stop the session-feature configuration controller.
    virtual void StartConfigurationController() = 0;
    virtual void StopConfigurationController() = 0;
    // Clear the edition's network-side object; they receive the settings and the network's IPC hub.
    virtual void ClearEditionObjectA(const std::shared_ptr<flsettings::ISettings>& settings,
                                     const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) = 0;
    virtual void ClearEditionObjectB(const std::shared_ptr<flsettings::ISettings>& settings,
                                     const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) = 0;
    // The edition's network-side object; may be empty.
    virtual std::shared_ptr<IEditionNetworkObject> GetEditionNetworkObject() = 0;
    // Builds the edition's audit log on the process's settings and the network's IPC hub, replacing one
    // built before.
    virtual void CreateAuditLog(const std::shared_ptr<flsettings::ISettings>& settings,
                                const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) = 0;
    // Releases the audit log, if one was built.
    virtual void ReleaseAuditLog() = 0;

    virtual void Hook54() = 0;
    virtual void Hook55() = 0;
    virtual void Hook56() = 0;
    virtual void Hook57() = 0;
};

}  // namespace flnetwork
