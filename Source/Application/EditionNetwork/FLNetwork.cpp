#include "Application/EditionNetwork/FLNetwork.h"

#include <string>
#include <utility>

#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Management/AuditLog/AuditLogAlwaysActivation.h"
#include "Core/Management/AuditLog/AuditLogController.h"
#include "Core/Management/AuditLog/Ipc/AuditLogIPCSource.h"
#include "Core/Management/AuditLog/JsonWriter/AuditLogJsonWriter.h"
#include "Core/Management/MacHelpers/PlatformValues.h"
#include "Core/Settings/Configuration/ConfigurationController.h"
#include "Platform/Threads/MutexLock.h"

namespace flconfig {

FLNetwork::FLNetwork(ConfigurationInput input, bool flag)
    : FLNetwork(std::move(input), flag, [] { return IsProcessOwnerRoot(); }) {}

FLNetwork::FLNetwork(ConfigurationInput /*input*/, bool /*flag*/, ProcessOwnerRootQuery isProcessOwnerRoot)
    : m_isProcessOwnerRoot(std::move(isProcessOwnerRoot)) {}

FLNetwork::~FLNetwork() = default;

void FLNetwork::Hook2() {}
void FLNetwork::Hook3() {}
void FLNetwork::Hook4() {}
void FLNetwork::Hook5() {}
void FLNetwork::Hook6() {}
void FLNetwork::Hook7() {}
void FLNetwork::Hook8() {}
void FLNetwork::Hook9() {}
void FLNetwork::Hook10() {}
void FLNetwork::Hook11() {}
void FLNetwork::Hook12() {}
void FLNetwork::Hook13() {}
void FLNetwork::Hook14() {}
void FLNetwork::Hook15() {}
void FLNetwork::Hook16() {}
void FLNetwork::Hook17() {}
void FLNetwork::Hook18() {}
void FLNetwork::Hook19() {}
void FLNetwork::Hook20() {}
void FLNetwork::Hook21() {}
void FLNetwork::Hook22() {}
void FLNetwork::Hook23() {}
void FLNetwork::Hook24() {}
void FLNetwork::Hook25() {}
void FLNetwork::Hook26() {}
void FLNetwork::Hook27() {}
void FLNetwork::Hook28() {}
void FLNetwork::Hook29() {}
void FLNetwork::Hook30() {}
void FLNetwork::Hook31() {}

void FLNetwork::StartRootComponentA(const HookArgument& argument) { StartRootComponent(argument, 1); }

void FLNetwork::StartRootComponentB(const HookArgument& argument) { StartRootComponent(argument, 2); }

void FLNetwork::Hook34() {}
void FLNetwork::Hook35() {}
void FLNetwork::Hook36() {}
void FLNetwork::Hook37() {}
void FLNetwork::Hook38() {}
void FLNetwork::Hook39() {}
void FLNetwork::Hook40() {}
void FLNetwork::Hook41() {}
void FLNetwork::Hook42() {}
void FLNetwork::Hook43() {}
void FLNetwork::Hook44() {}
void FLNetwork::Hook45() {}
void FLNetwork::Hook46() {}

void FLNetwork::StartConfigurationController() { flconfiguration::ConfigurationController::Start(); }

void FLNetwork::StopConfigurationController() { flconfiguration::ConfigurationController::Stop(); }

void FLNetwork::ClearEditionObjectA(const std::shared_ptr<flsettings::ISettings>& /*settings*/,
                                    const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& /*hub*/) {
    ClearEditionObject();
}

void FLNetwork::ClearEditionObjectB(const std::shared_ptr<flsettings::ISettings>& /*settings*/,
                                    const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& /*hub*/) {
    ClearEditionObject();
}

std::shared_ptr<flnetwork::IEditionNetworkObject> FLNetwork::GetEditionNetworkObject() {
    flplatform::MutexLock lock(m_mutex);
    return m_editionObject;
}

void FLNetwork::CreateAuditLog(const std::shared_ptr<flsettings::ISettings>& settings,
                               const std::shared_ptr<flauditlog::IAuditLogNetworkHub>& hub) {
    auto activation = flauditlog::AuditLogAlwaysActivation::Create();
    auto source = flauditlog::AuditLogIPCSource::Create(hub);
    // The platform keeps no audit-log folder, so the writer answers every record without writing a file.
    auto writer = flauditlog::internal::AuditLogJsonWriter::Create(flmachelpers::GetEmptyPlatformWideText());
    auto controller = flauditlog::AuditLogController::CreateWithWriter(settings, std::move(activation),
                                                                       std::move(source), std::move(writer));
    std::shared_ptr<flauditlog::AuditLogController> previous;
    {
        flplatform::MutexLock lock(m_mutex);
        previous = std::exchange(m_auditLogController, std::move(controller));
    }
    // `previous` is destroyed here, outside the lock: its source and connections go with it.
}

void FLNetwork::ReleaseAuditLog() {
    std::shared_ptr<flauditlog::AuditLogController> previous;
    {
        flplatform::MutexLock lock(m_mutex);
        previous = std::exchange(m_auditLogController, nullptr);
    }
}

void FLNetwork::Hook54() {}
void FLNetwork::Hook55() {}
void FLNetwork::Hook56() {}
void FLNetwork::Hook57() {}

std::shared_ptr<flauditlog::AuditLogController> FLNetwork::GetAuditLogController() const {
    flplatform::MutexLock lock(m_mutex);
    return m_auditLogController;
}

void FLNetwork::StartRootComponent(const HookArgument& /*argument*/, int /*startValue*/) {
    if (!m_isProcessOwnerRoot || !m_isProcessOwnerRoot()) return;
    // A root process would start the edition's root component made from the argument with the start
    // value; this edition makes none, so there is nothing to start.
}

void FLNetwork::ClearEditionObject() {
    std::shared_ptr<flnetwork::IEditionNetworkObject> previous;
    {
        flplatform::MutexLock lock(m_mutex);
        previous = std::exchange(m_editionObject, nullptr);
    }
}

}  // namespace flconfig
