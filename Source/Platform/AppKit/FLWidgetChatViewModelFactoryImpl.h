#pragma once

#include <memory>

namespace fluimodels {
class IChatWidgetUIModelFactory;
}

namespace flplatform {

// Makes the view models of the chat widget.
class FLWidgetChatViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetChatViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IChatWidgetUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IChatWidgetUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IChatWidgetUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
