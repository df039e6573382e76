#include "Core/InterProcess/GUI/SecureNetwork.h"

#include <mutex>
#include <utility>

namespace flinterprocessbase {

namespace {
std::mutex g_mutex;
std::shared_ptr<flsecurenetwork::ISecureNetwork> g_instance;
}  // namespace

std::shared_ptr<flsecurenetwork::ISecureNetwork> SecureNetwork::GetInstance() {
    std::lock_guard lock(g_mutex);
    return g_instance;
}

void SecureNetwork::SetInstance(std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork) {
    std::shared_ptr<flsecurenetwork::ISecureNetwork> previous;
    std::lock_guard lock(g_mutex);
    previous = std::exchange(g_instance, std::move(secureNetwork));
}

}  // namespace flinterprocessbase
