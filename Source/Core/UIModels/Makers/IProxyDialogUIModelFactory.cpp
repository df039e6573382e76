#include "Core/UIModels/Makers/IProxyDialogUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertProxyDialogUIModelFactory : public IProxyDialogUIModelFactory {};

InstallableCreator<IProxyDialogUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IProxyDialogUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IProxyDialogUIModelFactory::~IProxyDialogUIModelFactory() = default;

std::shared_ptr<IProxyDialogUIModelFactory> CreateProxyDialogUIModelFactory(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!AllPresent(settings, interProcess)) return {};
    return Installed().Create<InertProxyDialogUIModelFactory>(std::move(settings), std::move(interProcess));
}

void SetProxyDialogUIModelFactoryCreator(IProxyDialogUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
