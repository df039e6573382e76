#pragma once

#include <memory>

#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactory.h"

namespace fluimodels {
class IWhiteboardWidgetUIModelFactory;
}

namespace flplatform {

// Makes the participant's whiteboard view models: the widget only.
class FLWidgetWhiteboardViewModelFactoryClientImpl final : public FLWidgetWhiteboardViewModelFactory {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetWhiteboardViewModelFactoryClientImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
