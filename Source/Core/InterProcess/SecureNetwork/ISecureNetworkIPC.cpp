#include "Core/InterProcess/SecureNetwork/ISecureNetworkIPC.h"

namespace flinterprocessbase {

ISecureNetworkIPC::~ISecureNetworkIPC() = default;

}  // namespace flinterprocessbase
