#include "Core/SecureNetwork/Interface/SecureNetworkData.h"

#include <utility>

namespace flsecurenetwork {

SecureNetworkData::SecureNetworkData(uint32_t senderId, uint32_t targetId, flhelper::BCommand command)
    : senderId(senderId), targetId(targetId), command(std::move(command)) {}

}  // namespace flsecurenetwork
