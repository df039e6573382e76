#pragma once

#include <memory>

namespace flplatform {

// Opens the preferences window on the page a caller asks for. Headless: no window is opened.
class FLPreferencesMediatorImpl {
public:
    static std::shared_ptr<FLPreferencesMediatorImpl> init();
};

}  // namespace flplatform
