#include "Core/Management/AuditLog/Ipc/IAuditLogIpc.h"

namespace flauditlog {

IAuditLogIpc::~IAuditLogIpc() = default;

}  // namespace flauditlog
