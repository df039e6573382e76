#include "Core/Management/AuditLog/Activation/IAuditLogAuthentication.h"

namespace flauditlog {

IAuditLogAuthentication::IIdentity::~IIdentity() = default;
IAuditLogAuthentication::~IAuditLogAuthentication() = default;

}  // namespace flauditlog
