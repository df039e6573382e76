#include "Platform/Authorization/IAuthorizationRightsStore.h"

#include <mutex>
#include <utility>

#include "Platform/Authorization/SystemAuthorizationRightsStore.h"

namespace flplatform {
namespace {

std::mutex g_mutex;
std::shared_ptr<IAuthorizationRightsStore> g_testStore;

}  // namespace

std::shared_ptr<IAuthorizationRightsStore> IAuthorizationRightsStore::Current() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_testStore) return g_testStore;
    }
    return std::make_shared<SystemAuthorizationRightsStore>();
}

void IAuthorizationRightsStore::SetCurrentForTests(std::shared_ptr<IAuthorizationRightsStore> store) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_testStore = std::move(store);
}

}  // namespace flplatform
