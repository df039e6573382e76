#pragma once

#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flapplication {

class FLApplicationObjectsBriskel;
class FLBriskelCustomizationPropertiesImpl;
class FLDependenciesCommonCoreBriskel;

// Creates the two UI session factories of the meeting windows (meetings the user joins and meetings the
// user hosts) over one shared widgets dependency and registers them with the application objects' UI
// session manager. No state; main thread, at start.
class FLUISessionFactoryInitializationBriskel {
public:
    // A core service missing from the container throws std::logic_error("nn_checked nullable is null") from
    // its getter, before anything is registered. A second call registers new factories in place of the
    // first ones.
    static void initializeClientUISessionFactories(
        const FLDependenciesCommonCoreBriskel& dependencies,
        flstd::nn<std::shared_ptr<FLApplicationObjectsBriskel>> applicationObjects,
        std::shared_ptr<FLBriskelCustomizationPropertiesImpl> customizationProperties);
};

}  // namespace flapplication
