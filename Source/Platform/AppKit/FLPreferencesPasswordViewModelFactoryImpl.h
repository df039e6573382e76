#pragma once

#include <memory>

namespace flplatform {

// Makes the view models of the preferences' password pane.
class FLPreferencesPasswordViewModelFactoryImpl {
public:
    // Takes no inputs.
    static std::shared_ptr<FLPreferencesPasswordViewModelFactoryImpl> init();
};

}  // namespace flplatform
