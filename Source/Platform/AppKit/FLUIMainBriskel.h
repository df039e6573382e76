#pragma once

#include <memory>

namespace flplatform {

class FLAccountPictureLoaderFactoryImpl;
class FLFeedbackWindowControllerFactoryImpl;
class FLMainWindowController;
class FLMessageBoxFactoryImpl;
class FLPreferencesMediatorImpl;
class FLUIMainFactoryBriskel;

// The main user interface: made by the main UI factory from four objects of the application, it owns the
// main window controller, whose window it shows in the application's window registry until its teardown.
// Headless: it keeps what it was given and answers the application's questions. Main thread.
class FLUIMainBriskel {
public:
    static std::shared_ptr<FLUIMainBriskel> createMainUIWithFactory(
        std::shared_ptr<FLUIMainFactoryBriskel> factory,
        std::shared_ptr<FLFeedbackWindowControllerFactoryImpl> feedbackWindowControllerFactory,
        std::shared_ptr<FLPreferencesMediatorImpl> preferencesMediator,
        std::shared_ptr<FLAccountPictureLoaderFactoryImpl> accountPictureLoaderFactory,
        std::shared_ptr<FLMessageBoxFactoryImpl> messageBoxFactory);

    FLUIMainBriskel() = default;
    FLUIMainBriskel(const FLUIMainBriskel&) = delete;
    FLUIMainBriskel& operator=(const FLUIMainBriskel&) = delete;

    // Empty after the teardown.
    std::shared_ptr<FLMainWindowController> mainWindowController() const { return m_mainWindowController; }

    void applicationDidBecomeActive() { ++m_becameActiveCount; }
    // The program reopens its main window: it answers true while it has one.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    // Takes the main window off the screen and out of the application, and lets go of the controller.
    void teardown();

    const std::shared_ptr<FLUIMainFactoryBriskel>& factory() const { return m_factory; }
    const std::shared_ptr<FLFeedbackWindowControllerFactoryImpl>& feedbackWindowControllerFactory() const {
        return m_feedbackWindowControllerFactory;
    }
    const std::shared_ptr<FLPreferencesMediatorImpl>& preferencesMediator() const {
        return m_preferencesMediator;
    }
    const std::shared_ptr<FLAccountPictureLoaderFactoryImpl>& accountPictureLoaderFactory() const {
        return m_accountPictureLoaderFactory;
    }
    const std::shared_ptr<FLMessageBoxFactoryImpl>& messageBoxFactory() const { return m_messageBoxFactory; }
    int becameActiveCount() const { return m_becameActiveCount; }

private:
    std::shared_ptr<FLUIMainFactoryBriskel> m_factory;
    std::shared_ptr<FLFeedbackWindowControllerFactoryImpl> m_feedbackWindowControllerFactory;
    std::shared_ptr<FLPreferencesMediatorImpl> m_preferencesMediator;
    std::shared_ptr<FLAccountPictureLoaderFactoryImpl> m_accountPictureLoaderFactory;
    std::shared_ptr<FLMessageBoxFactoryImpl> m_messageBoxFactory;
    std::shared_ptr<FLMainWindowController> m_mainWindowController;
    int m_becameActiveCount = 0;
};

}  // namespace flplatform
