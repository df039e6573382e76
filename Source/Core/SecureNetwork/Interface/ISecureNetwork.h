#pragma once

namespace flsecurenetwork {

// The secure network as the rest of the client sees it: the encrypted channel to the servers and to other
// processes. Implementations are the network's own and the inter-process one; callers reach the current
// one through flclientbase::GetGlobalSecureNetwork.
class ISecureNetwork {
public:
    virtual ~ISecureNetwork();

protected:
    ISecureNetwork() = default;
    ISecureNetwork(const ISecureNetwork&) = default;
    ISecureNetwork& operator=(const ISecureNetwork&) = default;
};

}  // namespace flsecurenetwork
