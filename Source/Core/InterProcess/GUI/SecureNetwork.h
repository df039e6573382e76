#pragma once

#include <memory>

namespace flsecurenetwork {
class ISecureNetwork;
}

namespace flinterprocessbase {

// The secure network shared through the IPC object when the user-interface process is connected to a
// background service. Empty until the channel installs one.
class SecureNetwork {
public:
    SecureNetwork() = delete;

    static std::shared_ptr<flsecurenetwork::ISecureNetwork> GetInstance();
    // Replaces the instance; an empty pointer removes it.
    static void SetInstance(std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork);
};

}  // namespace flinterprocessbase
