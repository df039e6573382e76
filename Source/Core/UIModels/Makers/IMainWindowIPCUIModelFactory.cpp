#include "Core/UIModels/Makers/IMainWindowIPCUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertMainWindowIPCUIModelFactory : public IMainWindowIPCUIModelFactory {};

IMainWindowIPCUIModelFactory::Creator& Installed() {
    static IMainWindowIPCUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IMainWindowIPCUIModelFactory::~IMainWindowIPCUIModelFactory() = default;

std::shared_ptr<IMainWindowIPCUIModelFactory> CreateMainWindowIPCUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!frontendDispatcher || !interProcess) return {};
    if (Installed()) return Installed()(std::move(frontendDispatcher), std::move(interProcess));
    return std::make_shared<InertMainWindowIPCUIModelFactory>();
}

void SetMainWindowIPCUIModelFactoryCreator(IMainWindowIPCUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
