#include "Core/Backend/ModelLocator/BackendRootHolder.h"

#include <mutex>
#include <utility>

#include "Core/Backend/ModelLocator/IBackendRoot.h"

namespace flmodellocator {

namespace {
std::mutex g_mutex;
std::shared_ptr<IBackendRoot> g_backendRoot;
}  // namespace

std::shared_ptr<IBackendRoot> GetBackendRoot() {
    std::lock_guard lock(g_mutex);
    return g_backendRoot;
}

void SetBackendRoot(std::shared_ptr<IBackendRoot> backendRoot) {
    std::shared_ptr<IBackendRoot> previous;
    std::lock_guard lock(g_mutex);
    previous = std::exchange(g_backendRoot, std::move(backendRoot));
}

void ResetBackendRoot() { SetBackendRoot(nullptr); }

}  // namespace flmodellocator
