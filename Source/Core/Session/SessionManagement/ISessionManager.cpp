#include "Core/Session/SessionManagement/ISessionManager.h"

namespace flsessionmanagement {

ISessionManager::~ISessionManager() = default;

}  // namespace flsessionmanagement
