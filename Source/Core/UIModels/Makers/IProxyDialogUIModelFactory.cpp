#include "Core/UIModels/Makers/IProxyDialogUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertProxyDialogUIModelFactory : public IProxyDialogUIModelFactory {};

IProxyDialogUIModelFactory::Creator& Installed() {
    static IProxyDialogUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IProxyDialogUIModelFactory::~IProxyDialogUIModelFactory() = default;

std::shared_ptr<IProxyDialogUIModelFactory> CreateProxyDialogUIModelFactory(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (!settings || !interProcess) return {};
    if (Installed()) return Installed()(std::move(settings), std::move(interProcess));
    return std::make_shared<InertProxyDialogUIModelFactory>();
}

void SetProxyDialogUIModelFactoryCreator(IProxyDialogUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
