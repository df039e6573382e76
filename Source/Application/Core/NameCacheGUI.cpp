#include "Application/Core/NameCacheGUI.h"

#include <utility>

namespace flgui {

namespace {
NameCacheGUI::GlobalCreator& Installed() {
    static NameCacheGUI::GlobalCreator creator;
    return creator;
}
}  // namespace

void NameCacheGUI::CreateGlobal(const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot) {
    if (Installed()) Installed()(backendRoot);
}

void NameCacheGUI::SetGlobalCreator(GlobalCreator creator) { Installed() = std::move(creator); }

}  // namespace flgui
