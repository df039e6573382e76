#pragma once

#include <memory>

namespace fluimodels {
class ICreativeListenerUIModelFactory;
}

namespace flplatform {

// Makes the view models that listen for creatives to show.
class FLCreativeListenerViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLCreativeListenerViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::ICreativeListenerUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::ICreativeListenerUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::ICreativeListenerUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
