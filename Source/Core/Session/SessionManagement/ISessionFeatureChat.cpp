#include "Core/Session/SessionManagement/ISessionFeatureChat.h"

namespace flbasesession {

ISessionFeatureChat::~ISessionFeatureChat() = default;

}  // namespace flbasesession
