#pragma once

#include <memory>

#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactory.h"

namespace fluimodels {
class IWhiteboardLocalDrawingCapturingUIModelFactory;
class IWhiteboardLocalDrawingUIModelFactory;
class IWhiteboardWidgetUIModelFactory;
}  // namespace fluimodels

namespace flplatform {

// Makes the host's whiteboard view models: the widget, local drawing and capturing.
class FLWidgetWhiteboardViewModelFactoryServerImpl final : public FLWidgetWhiteboardViewModelFactory {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetWhiteboardViewModelFactoryServerImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory> uiModelFactory,
        std::shared_ptr<fluimodels::IWhiteboardLocalDrawingUIModelFactory> localDrawingUIModelFactory,
        std::shared_ptr<fluimodels::IWhiteboardLocalDrawingCapturingUIModelFactory> capturingUIModelFactory);

    const std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }
    const std::shared_ptr<fluimodels::IWhiteboardLocalDrawingUIModelFactory>& localDrawingUIModelFactory()
        const {
        return m_localDrawingUIModelFactory;
    }
    const std::shared_ptr<fluimodels::IWhiteboardLocalDrawingCapturingUIModelFactory>&
    capturingUIModelFactory() const {
        return m_capturingUIModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IWhiteboardWidgetUIModelFactory> m_uiModelFactory;
    std::shared_ptr<fluimodels::IWhiteboardLocalDrawingUIModelFactory> m_localDrawingUIModelFactory;
    std::shared_ptr<fluimodels::IWhiteboardLocalDrawingCapturingUIModelFactory> m_capturingUIModelFactory;
};

}  // namespace flplatform
