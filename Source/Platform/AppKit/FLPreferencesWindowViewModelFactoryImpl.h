#pragma once

#include <memory>

namespace flplatform {

// Makes the view models of the preferences window.
class FLPreferencesWindowViewModelFactoryImpl {
public:
    // Takes no inputs.
    static std::shared_ptr<FLPreferencesWindowViewModelFactoryImpl> init();
};

}  // namespace flplatform
