#include "Platform/AppKit/FLUIMainBriskel.h"

#include <utility>

#include "Platform/AppKit/FLMainWindowController.h"
#include "Platform/AppKit/HeadlessApplication.h"

namespace flplatform {

std::shared_ptr<FLUIMainBriskel> FLUIMainBriskel::createMainUIWithFactory(
    std::shared_ptr<FLUIMainFactoryBriskel> factory,
    std::shared_ptr<FLFeedbackWindowControllerFactoryImpl> feedbackWindowControllerFactory,
    std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator,
    std::shared_ptr<FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
    std::shared_ptr<FLMessageBoxFactoryImpl> messageBoxFactory) {
    auto mainUI = std::make_shared<FLUIMainBriskel>();
    mainUI->m_factory = std::move(factory);
    mainUI->m_feedbackWindowControllerFactory = std::move(feedbackWindowControllerFactory);
    mainUI->m_preferencesMediator = std::move(preferencesMediator);
    mainUI->m_accountPictureLoaderFactory = std::move(accountPictureLoaderFactory);
    mainUI->m_messageBoxFactory = std::move(messageBoxFactory);
    mainUI->m_mainWindowController = FLMainWindowController::init();
    const auto& window = mainUI->m_mainWindowController->window();
    window->makeKeyAndOrderFront();
    HeadlessApplication::Shared().addWindow(window);
    return mainUI;
}

bool FLUIMainBriskel::applicationShouldHandleReopen(bool hasVisibleWindows) {
    (void)hasVisibleWindows;
    return m_mainWindowController != nullptr;
}

void FLUIMainBriskel::teardown() {
    if (!m_mainWindowController) return;
    const auto window = m_mainWindowController->window();
    window->orderOut();
    HeadlessApplication::Shared().removeWindow(window);
    m_mainWindowController.reset();
}

}  // namespace flplatform
