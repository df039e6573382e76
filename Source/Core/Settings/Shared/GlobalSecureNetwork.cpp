#include "Core/Settings/Shared/GlobalSecureNetwork.h"

#include <mutex>
#include <utility>

namespace flclientbase {

namespace {

std::mutex& HolderMutex() {
    static std::mutex mutex;
    return mutex;
}

SecureNetworkProvider& Holder() {
    static SecureNetworkProvider provider;
    return provider;
}

}  // namespace

void SetGlobalCallbackHolder(SecureNetworkProvider provider) {
    SecureNetworkProvider previous;
    {
        const std::lock_guard lock(HolderMutex());
        previous = std::exchange(Holder(), std::move(provider));
    }
    // The previous provider (and what it captured) is released outside the lock.
}

flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> GetGlobalSecureNetwork() {
    SecureNetworkProvider provider;
    {
        const std::lock_guard lock(HolderMutex());
        provider = Holder();
    }
    if (!provider) throw std::bad_function_call();
    return flstd::nn_checked(provider());
}

void ResetGlobalCallbackHolderForTests() { SetGlobalCallbackHolder(nullptr); }

}  // namespace flclientbase
