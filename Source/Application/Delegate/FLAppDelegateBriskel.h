#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Delegate/FLAppDelegateBK.h"
#include "Platform/AppKit/ApplicationDelegate.h"

namespace flmachelpers {
class FLProcessLock;
class FLSignalHandler;
}  // namespace flmachelpers

namespace flplatform {
class FLAppearanceImpl;
class FLDockTileFacadeImpl;
class FLUIMainBriskel;
class FLUIMainFactoryBriskel;
}  // namespace flplatform

namespace flapplication {

class FLAppLaunchWithoutDaemon;
class FLApplicationCommonCoreBriskel;
class FLApplicationObjectsBriskel;
class FLCustomConfigurationInitialization;
class FLDependenciesCommonCoreBriskel;

// The application delegate: builds the program in one fixed order when the application finishes launching
// (process lock, single-instance check, custom configuration, customization properties, edition, core,
// application objects, UI session factories, main UI factory and main UI, main window), and takes it down
// in two steps when the application terminates: the application objects first, the core once the last
// user-interface instance is gone (or the wait for it timed out). Handles SIGTERM (normal termination
// while the application runs) and SIGUSR1 (abort). Main thread.
//
// The protected virtual steps reach the objects the launch makes; each does what the launch needs, and a
// test may stand one in.
class FLAppDelegateBriskel : public FLAppDelegateBK,
                             public flplatform::ApplicationDelegate,
                             public std::enable_shared_from_this<FLAppDelegateBriskel> {
public:
    // The integer time-out of the wait for the last user-interface instance, in seconds.
    static constexpr int kInstanceWaitTimeoutSeconds = 2;
    // The breadcrumb the quit callback of the main user interface records.
    static constexpr int kQuitBreadcrumbAction = 1;

    // Makes the delegate and runs its `init` (loggers, appearance, set-up of the user-interface library,
    // crash-reporter text, signal handlers).
    static std::shared_ptr<FLAppDelegateBriskel> init();

    ~FLAppDelegateBriskel() override;

    // flplatform::ApplicationDelegate
    void applicationWillFinishLaunching() override;
    void applicationDidFinishLaunching() override;
    flplatform::TerminateReply applicationShouldTerminate() override;
    void applicationWillTerminate() override;
    void applicationDidBecomeActive() override;
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;

    // The one way the program itself asks to quit: orders out every sheet, then (once) asks the
    // application to terminate.
    void terminateApp();

    // Empty before the application objects exist and after their teardown.
    std::shared_ptr<flplatform::FLDockTileFacadeImpl> dockTileFacade() const;

    bool isTerminating() const { return m_isTerminating; }
    void setTerminating(bool terminating) { m_isTerminating = terminating; }
    bool forceTerminate() const { return m_forceTerminate; }

    const std::shared_ptr<flplatform::FLAppearanceImpl>& flappearance() const { return m_flappearance; }
    void setFlappearance(std::shared_ptr<flplatform::FLAppearanceImpl> appearance);
    const std::shared_ptr<FLApplicationObjectsBriskel>& applicationObjects() const {
        return m_applicationObjects;
    }
    const std::shared_ptr<FLApplicationCommonCoreBriskel>& coreApplication() const {
        return m_coreApplication;
    }
    const std::shared_ptr<flplatform::FLUIMainBriskel>& mainUI() const { return m_mainUI; }
    bool holdsSessionLock() const;
    std::vector<int> installedSignals() const;

protected:
    FLAppDelegateBriskel();
    // The steps of `init` after the members: base set-up, translation, user-interface library,
    // crash-reporter text and the signal handlers.
    void finishInit();

    // The launch's objects.
    virtual std::unique_ptr<flmachelpers::FLProcessLock> makeSessionLock();
    // True when another instance runs already; keeps the launch check (and the machine-wide lock it took)
    // until the core is torn down.
    virtual bool launchWantsTermination(const flmachelpers::FLProcessLock& sessionLock);
    // The custom configuration ID stored in the installation; nothing for the standard edition.
    virtual std::optional<std::wstring> readCustomConfigurationId();
    virtual void setupCustomConfiguration(const std::optional<std::wstring>& customConfigurationId);
    virtual std::shared_ptr<FLBriskelCustomizationPropertiesImpl> makeCustomizationProperties(
        const std::optional<std::wstring>& customConfigurationId);
    virtual void updateCustomizationProperties(FLBriskelCustomizationPropertiesImpl& properties);
    virtual std::shared_ptr<FLApplicationCommonCoreBriskel> makeCoreApplication(
        const std::optional<std::wstring>& customConfigurationId);
    virtual std::shared_ptr<FLDependenciesCommonCoreBriskel> runCore(FLApplicationCommonCoreBriskel& core);
    virtual void shutdownCore(FLApplicationCommonCoreBriskel& core);
    virtual std::shared_ptr<FLApplicationObjectsBriskel> makeApplicationObjects(
        const FLDependenciesCommonCoreBriskel& dependencies);
    virtual void initializeUISessionFactories(
        const FLDependenciesCommonCoreBriskel& dependencies,
        const std::shared_ptr<FLApplicationObjectsBriskel>& applicationObjects,
        const std::shared_ptr<FLBriskelCustomizationPropertiesImpl>& customizationProperties);
    virtual std::shared_ptr<flplatform::FLUIMainFactoryBriskel> initializeUIMainFactory(
        const FLDependenciesCommonCoreBriskel& dependencies,
        const std::shared_ptr<FLApplicationObjectsBriskel>& applicationObjects,
        const std::shared_ptr<FLBriskelCustomizationPropertiesImpl>& customizationProperties,
        std::function<void()> quitApplicationCallback);
    virtual std::shared_ptr<flplatform::FLUIMainBriskel> createMainUI(
        const std::shared_ptr<flplatform::FLUIMainFactoryBriskel>& factory,
        const FLApplicationObjectsBriskel& applicationObjects);
    // The application objects' own teardown (their members stay until they are released).
    virtual void teardownApplicationObjectsMembers(FLApplicationObjectsBriskel& applicationObjects);

private:
    void installSignalHandlers();
    void onLastInstanceWaitEnded(bool didTimeout);
    void teardownApplicationObjects();
    void teardownCore();

    std::shared_ptr<flplatform::FLAppearanceImpl> m_flappearance;
    bool m_isTerminating = false;
    std::shared_ptr<FLApplicationObjectsBriskel> m_applicationObjects;
    std::shared_ptr<FLApplicationCommonCoreBriskel> m_coreApplication;
    std::shared_ptr<flplatform::FLUIMainBriskel> m_mainUI;
    std::unique_ptr<flmachelpers::FLProcessLock> m_sessionLock;
    std::vector<std::shared_ptr<flmachelpers::FLSignalHandler>> m_signalHandlers;
    bool m_forceTerminate = false;
    std::shared_ptr<FLCustomConfigurationInitialization> m_customConfigurationInitialization;
    std::unique_ptr<FLAppLaunchWithoutDaemon> m_appLaunch;
};

}  // namespace flapplication
