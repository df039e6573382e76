#include "Application/Shared/ITrayNotificationHandler.h"

namespace flshared {

ITrayNotificationHandler::~ITrayNotificationHandler() = default;

}  // namespace flshared
