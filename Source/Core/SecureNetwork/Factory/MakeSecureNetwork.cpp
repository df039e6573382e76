#include "Core/SecureNetwork/Factory/MakeSecureNetwork.h"

#include <utility>

#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"

namespace flnetwork {

namespace {

// A secure network without a channel.
class UnconnectedSecureNetwork : public flsecurenetwork::ISecureNetwork {
public:
    void SendBCommand(uint32_t, const flhelper::BCommand&, SendCompletion completion) override {
        if (completion) {
            completion(flsecurenetwork::MakeSecureNetworkErrorCode(
                           flsecurenetwork::SecureNetworkErrorCode::ConnectionNotFound),
                       flhelper::BCommand());
        }
    }
};

SecureNetworkMaker& Installed() {
    static SecureNetworkMaker maker;
    return maker;
}

}  // namespace

std::shared_ptr<flsecurenetwork::ISecureNetwork> MakeSecureNetwork() {
    if (Installed()) return Installed()();
    return std::make_shared<UnconnectedSecureNetwork>();
}

void SetSecureNetworkMaker(SecureNetworkMaker maker) { Installed() = std::move(maker); }

}  // namespace flnetwork
