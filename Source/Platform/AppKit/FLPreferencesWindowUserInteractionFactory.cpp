#include "Platform/AppKit/FLPreferencesWindowUserInteractionFactory.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencesWindowUserInteractionFactory>
FLPreferencesWindowUserInteractionFactory::initWithWindowViewModelFactory(FLPreferencesWindowParts parts) {
    auto object = std::make_shared<FLPreferencesWindowUserInteractionFactory>();
    object->m_parts = std::move(parts);
    return object;
}

}  // namespace flplatform
