#include "Core/Management/ClientBase/Bridging/ValueTransformerRegistry.h"

#include <map>
#include <utility>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flclientbase {

namespace {

struct Registry {
    flplatform::AnnotatedMutex mutex{"ValueTransformerRegistry"};
    std::map<std::string, ValueTransformerRegistry::Transformer> transformers FL_GUARDED_BY(mutex);
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ValueTransformerRegistry::SetValueTransformerForName(const std::string& name, Transformer transformer) {
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    if (transformer) {
        registry.transformers[name] = std::move(transformer);
    } else {
        registry.transformers.erase(name);
    }
}

ValueTransformerRegistry::Transformer ValueTransformerRegistry::ValueTransformerForName(
    const std::string& name) {
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    const auto found = registry.transformers.find(name);
    return found == registry.transformers.end() ? Transformer() : found->second;
}

void ValueTransformerRegistry::ResetForTests() {
    Registry& registry = TheRegistry();
    flplatform::MutexLock lock(registry.mutex);
    registry.transformers.clear();
}

}  // namespace flclientbase
