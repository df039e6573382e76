#include "Core/SecureNetwork/Interface/ISecureNetwork.h"

namespace flsecurenetwork {

ISecureNetwork::~ISecureNetwork() = default;

}  // namespace flsecurenetwork
