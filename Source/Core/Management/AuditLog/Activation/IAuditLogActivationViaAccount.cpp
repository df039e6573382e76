#include "Core/Management/AuditLog/Activation/IAuditLogActivationViaAccount.h"

namespace flapplication {

IAuditLogActivationViaAccount::~IAuditLogActivationViaAccount() = default;

}  // namespace flapplication
