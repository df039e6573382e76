#include "Core/UIModels/Makers/IMainWindowIPCUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertMainWindowIPCUIModelFactory : public IMainWindowIPCUIModelFactory {};

InstallableCreator<IMainWindowIPCUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IMainWindowIPCUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IMainWindowIPCUIModelFactory::~IMainWindowIPCUIModelFactory() = default;

std::shared_ptr<IMainWindowIPCUIModelFactory> CreateMainWindowIPCUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!AllPresent(frontendDispatcher, interProcess)) return {};
    return Installed().Create<InertMainWindowIPCUIModelFactory>(std::move(frontendDispatcher),
                                                                std::move(interProcess));
}

void SetMainWindowIPCUIModelFactoryCreator(IMainWindowIPCUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
