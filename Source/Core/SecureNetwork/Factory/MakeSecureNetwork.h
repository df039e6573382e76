#pragma once

#include <functional>
#include <memory>

namespace flsecurenetwork {
class ISecureNetwork;
}

namespace flnetwork {

// A new secure network of the client. Its channel to the servers is not built yet: the installed maker
// makes it, and without one the result is a secure network that fails every send with "Connection not
// found".
std::shared_ptr<flsecurenetwork::ISecureNetwork> MakeSecureNetwork();

using SecureNetworkMaker = std::function<std::shared_ptr<flsecurenetwork::ISecureNetwork>()>;
// Installs the maker (an empty one restores the default).
void SetSecureNetworkMaker(SecureNetworkMaker maker);

}  // namespace flnetwork
