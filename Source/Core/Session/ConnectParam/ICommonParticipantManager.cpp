#include "Core/Session/ConnectParam/ICommonParticipantManager.h"

namespace flshared {

ICommonParticipantManager::~ICommonParticipantManager() = default;

}  // namespace flshared
