#pragma once

#include <functional>
#include <memory>

#include "Core/Network/Interface/IFLNetwork.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flauditlog {
class AuditLogController;
}

namespace flconfig {

// The meeting-join edition's object for the network core's hooks. The edition adds nothing to the network
// but the network side's audit log (always active, records from the network's IPC hub, one JSON-file
// writer into the platform's audit-log folder) and the start and stop of the session-feature configuration
// controller; every other hook does nothing. Its network-side object is never set, so the core always
// gets an empty one.
//
// The hooks may come from any thread; the record of the two objects is guarded by a lock, and a replaced
// or released controller is destroyed outside it.
class FLNetwork : public flnetwork::IFLNetwork, public std::enable_shared_from_this<FLNetwork> {
public:
    // What the application hands to the constructor; this edition uses none of it.
    using ConfigurationInput = std::shared_ptr<void>;
    // Whether the process runs as the root user.
    using ProcessOwnerRootQuery = std::function<bool()>;

    // Both arguments are ignored.
    FLNetwork(ConfigurationInput input, bool flag);
    // Tests only: asks `isProcessOwnerRoot` instead of the system.
    FLNetwork(ConfigurationInput input, bool flag, ProcessOwnerRootQuery isProcessOwnerRoot);
    ~FLNetwork() override;

    void Hook2() override;
    void Hook3() override;
    void Hook4() override;
    void Hook5() override;
    void Hook6() override;
    void Hook7() override;
    void Hook8() override;
    void Hook9() override;
    void Hook10() override;
    void Hook11() override;
    void Hook12() override;
    void Hook13() override;
    void Hook14() override;
    void Hook15() override;
    void Hook16() override;
    void Hook17() override;
    void Hook18() override;
    void Hook19() override;
    void Hook20() override;
    void Hook21() override;
    void Hook22() override;
    void Hook23() override;
    void Hook24() override;
    void Hook25() override;
    void Hook26() override;
    void Hook27() override;
    void Hook28() override;
    void Hook29() override;
    void Hook30() override;
    void Hook31() override;
    // Only a root process would start a root component, and this edition makes none.
    void StartRootComponentA(const HookArgument& argument) override;
    void StartRootComponentB(const HookArgument& argument) override;
    void Hook34() override;
    void Hook35() override;
    void Hook36() override;
    void Hook37() override;
    void Hook38() override;
    void Hook39() override;
    void Hook40() override;
    void Hook41() override;
    void Hook42() override;
    void Hook43() override;
    void Hook44() override;
    void Hook45() override;
    void Hook46() override;
    void StartConfigurationController() override;
    void StopConfigurationController() override;
    void ClearEditionObjectA(const std::shared_ptr<flsettings::ISettings>& settings,
                             const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) override;
    void ClearEditionObjectB(const std::shared_ptr<flsettings::ISettings>& settings,
                             const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) override;
    std::shared_ptr<flnetwork::IEditionNetworkObject> GetEditionNetworkObject() override;
    void CreateAuditLog(const std::shared_ptr<flsettings::ISettings>& settings,
                        const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) override;
    void ReleaseAuditLog() override;
    void Hook54() override;
    void Hook55() override;
    void Hook56() override;
    void Hook57() override;

    // The network side's audit-log controller; empty before CreateAuditLog and after ReleaseAuditLog.
    std::shared_ptr<flauditlog::AuditLogController> GetAuditLogController() const;

private:
    void StartRootComponent(const HookArgument& argument, int startValue);
    void ClearEditionObject();

    const ProcessOwnerRootQuery m_isProcessOwnerRoot;
    mutable flplatform::AnnotatedMutex m_mutex{"FLNetwork"};
    std::shared_ptr<flnetwork::IEditionNetworkObject> m_editionObject FL_GUARDED_BY(m_mutex);
    std::shared_ptr<flauditlog::AuditLogController> m_auditLogController FL_GUARDED_BY(m_mutex);
};

}  // namespace flconfig
