#pragma once

#include <memory>

namespace fluimodels {
class ICustomQualityUIModelFactory;
}

namespace flplatform {

// Makes the view models of the host's custom-quality choice.
class FLCustomQualityViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLCustomQualityViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::ICustomQualityUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::ICustomQualityUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::ICustomQualityUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
