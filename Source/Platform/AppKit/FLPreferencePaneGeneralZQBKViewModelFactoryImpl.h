#pragma once

#include <memory>

namespace flplatform {

// Makes the view models of the preferences' general pane.
class FLPreferencePaneGeneralZQBKViewModelFactoryImpl {
public:
    // Takes no inputs.
    static std::shared_ptr<FLPreferencePaneGeneralZQBKViewModelFactoryImpl> init();
};

}  // namespace flplatform
