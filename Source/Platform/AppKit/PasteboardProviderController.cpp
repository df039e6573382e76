#include "Platform/AppKit/PasteboardProviderController.h"

#include <mutex>
#include <utility>

#include "Platform/AppKit/FLSingletonRegistry.h"

namespace flplatform {

namespace {

std::mutex g_mutex;
std::shared_ptr<PasteboardProviderController> g_instance;

}  // namespace

PasteboardProviderController::~PasteboardProviderController() = default;

std::shared_ptr<PasteboardProviderController> PasteboardProviderController::sharedInstance() {
    std::lock_guard lock(g_mutex);
    return g_instance;
}

void PasteboardProviderController::setSharedInstance(std::shared_ptr<PasteboardProviderController> instance) {
    const bool registerIt = instance != nullptr;
    {
        std::lock_guard lock(g_mutex);
        g_instance.swap(instance);
    }
    // The previous instance ends here, outside the lock.
    instance.reset();
    if (registerIt) {
        FLSingletonRegistry::registerSharedInstance("PasteboardProviderController",
                                                    [] { setSharedInstance(nullptr); });
    }
}

}  // namespace flplatform
