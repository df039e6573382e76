#include "Core/Network/SessionInformation/FLSessionInformationManager.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Network/SessionInformation/FLSessionInformation.h"

namespace flnetwork {

FLSessionInformationManager::~FLSessionInformationManager() = default;

std::shared_ptr<FLSessionInformation> FLSessionInformationManager::FindSessionByFLSessionID(
    uint32_t sessionId) {
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"FLSessionInformationManager::FindSessionByFLSessionID(): sessionID=%1% not found") %
            sessionId);
    return {};
}

std::vector<std::shared_ptr<FLSessionInformation>> FLSessionInformationManager::GetSessionsOfOSSession(
    uint32_t /*osSession*/) {
    return {};
}

}  // namespace flnetwork
