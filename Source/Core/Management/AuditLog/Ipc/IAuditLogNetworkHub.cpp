#include "Core/Management/AuditLog/Ipc/IAuditLogNetworkHub.h"

namespace flauditlog {

IAuditLogNetworkHub::~IAuditLogNetworkHub() = default;

}  // namespace flauditlog
