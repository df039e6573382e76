#include "Core/Management/AuditLog/Activation/IAuditLogAuthenticationViaAccount.h"

namespace flapplication {

IAuditLogAuthenticationViaAccount::~IAuditLogAuthenticationViaAccount() = default;

}  // namespace flapplication
