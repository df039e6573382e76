#include "Core/Backend/ModelLocator/WorkingProxyFactoryGUI.h"

#include <utility>

namespace flmodellocator {

namespace {

WorkingProxyFactoryGUI::Creator& Installed() {
    static WorkingProxyFactoryGUI::Creator creator;
    return creator;
}

}  // namespace

WorkingProxyFactoryGUI::~WorkingProxyFactoryGUI() = default;

std::shared_ptr<WorkingProxyFactoryGUI> WorkingProxyFactoryGUI::Create() {
    if (Installed()) return Installed()();
    return std::make_shared<WorkingProxyFactoryGUI>();
}

void WorkingProxyFactoryGUI::SetCreator(Creator creator) { Installed() = std::move(creator); }

std::shared_ptr<void> WorkingProxyFactoryGUI::GetWorkingProxy() { return {}; }

}  // namespace flmodellocator
