#include "Platform/AppKit/FLSingletonRegistry.h"

#include <utility>

namespace flplatform {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, FLSingletonRegistry::Drop>> entries;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void FLSingletonRegistry::registerSharedInstance(std::string name, Drop drop) {
    if (!drop) return;
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.entries.emplace_back(std::move(name), std::move(drop));
}

void FLSingletonRegistry::resetSharedInstances() {
    std::vector<std::pair<std::string, Drop>> entries;
    {
        auto& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        entries.swap(registry.entries);
    }
    // Outside the lock: dropping an instance may make or register another one.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) entry->second();
}

std::vector<std::string> FLSingletonRegistry::registeredNames() {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& entry : registry.entries) names.push_back(entry.first);
    return names;
}

}  // namespace flplatform
