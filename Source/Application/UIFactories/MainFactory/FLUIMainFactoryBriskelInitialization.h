#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flplatform {
class FLPreferencesWindowUserInteractionFactory;
class FLUIMainFactoryBriskel;
}  // namespace flplatform

namespace flapplication {

class FLApplicationObjectsBriskel;
class FLBriskelCustomizationPropertiesImpl;
class FLDependenciesCommonCoreBriskel;

// Builds the main UI factory of the meeting-join edition: every view-model factory of the application
// windows, wired to the UI models made here from the core services. No state; main thread, once at start.
// Each object made here is held only by the object it is handed to; the returned factory holds them all.
class FLUIMainFactoryBriskelInitialization {
public:
    using QuitApplicationCallback = std::function<void()>;

    // The main UI factory over the dependency container, the application objects, the edition's
    // customization properties and the callback that ends the application. A core service missing from the
    // container throws std::logic_error("nn_checked nullable is null") from its getter. The join button's
    // text is translated now ("IDS_JOIN"). There is no permissions framework here: that factory is empty.
    static std::shared_ptr<flplatform::FLUIMainFactoryBriskel> initializeUIMainFactory(
        const FLDependenciesCommonCoreBriskel& dependencies,
        const FLApplicationObjectsBriskel& applicationObjects,
        std::shared_ptr<FLBriskelCustomizationPropertiesImpl> customizationProperties,
        QuitApplicationCallback quitApplicationCallback);

    // The preferences window's user-interaction factory over the application objects and the container.
    static std::shared_ptr<flplatform::FLPreferencesWindowUserInteractionFactory>
    createPreferencesUserInteractionsFactory(const FLApplicationObjectsBriskel& applicationObjects,
                                             const FLDependenciesCommonCoreBriskel& dependencies);
};

}  // namespace flapplication
