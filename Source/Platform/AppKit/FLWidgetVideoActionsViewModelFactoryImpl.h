#pragma once

#include <memory>

namespace fluimodels {
class IVideoWidgetActionsUIModelFactory;
}

namespace flplatform {

// Makes the view models of the video widget's actions.
class FLWidgetVideoActionsViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetVideoActionsViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IVideoWidgetActionsUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IVideoWidgetActionsUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IVideoWidgetActionsUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
