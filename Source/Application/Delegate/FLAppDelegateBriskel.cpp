#include "Application/Delegate/FLAppDelegateBriskel.h"

#include <cstdlib>
#include <utility>

#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/ApplicationObjects/FLCustomConfigurationInitialization.h"
#include "Application/Bootstrap/FLApplicationCommonCoreBriskel.h"
#include "Application/Customization/CustomConfigurationWrapper.h"
#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/PlatformServices/FLAppLaunchWithoutDaemon.h"
#include "Application/PlatformServices/FLAppleEventQuitHandler.h"
#include "Application/UIFactories/MainFactory/FLUIMainFactoryBriskelInitialization.h"
#include "Application/UIFactories/SessionFactories/FLUISessionFactoryInitializationBriskel.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Management/MacHelpers/FLCrashReporterInformation.h"
#include "Core/Management/MacHelpers/FLProcessLock.h"
#include "Core/Management/MacHelpers/FLSignalHandler.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Platform/AppKit/FLAppearanceImpl.h"
#include "Platform/AppKit/FLCoreUIInitialization.h"
#include "Platform/AppKit/FLInstanceObserver.h"
#include "Platform/AppKit/FLMainWindowController.h"
#include "Platform/AppKit/FLOSActivityManager.h"
#include "Platform/AppKit/FLSingletonRegistry.h"
#include "Platform/AppKit/FLUIMainBriskel.h"
#include "Platform/AppKit/HeadlessApplication.h"
#include "Platform/AppKit/PasteboardProviderController.h"
#include "Platform/AppKit/TimeToFirstScreenTracingManager.h"
#include "Platform/Process/SignalNumbers.h"

namespace flapplication {

namespace {

void Log(const std::string& message) { ROVovaduz::sharedInstance().logMessage(message); }

flplatform::HeadlessApplication& App() { return flplatform::HeadlessApplication::Shared(); }

}  // namespace

std::shared_ptr<FLAppDelegateBriskel> FLAppDelegateBriskel::init() {
    std::shared_ptr<FLAppDelegateBriskel> delegate(new FLAppDelegateBriskel());
    delegate->finishInit();
    return delegate;
}

FLAppDelegateBriskel::FLAppDelegateBriskel()
    : m_flappearance(flplatform::FLAppearanceImpl::init()),
      m_customConfigurationInitialization(
          FLCustomConfigurationInitialization::initWithAppearance(m_flappearance)) {}

FLAppDelegateBriskel::~FLAppDelegateBriskel() = default;

void FLAppDelegateBriskel::finishInit() {
    // The base constructor made the loggers. The translation table is built into the program, so there is
    // no bundle to hand to the translation lookup.
    flplatform::FLCoreUIInitialization::initializeCoreUI();
    flmachelpers::FLCrashReporterInformation::setDefaultCrashReporterInfo();
    installSignalHandlers();
}

void FLAppDelegateBriskel::installSignalHandlers() {
    // The handlers run on the main loop and reach only the application object.
    auto onTerm = flmachelpers::FLSignalHandler::create(flplatform::TerminateSignalNumber(), [] {
        Log("Received SIGTERM");
        if (App().isRunning()) App().terminate();
    });
    if (onTerm) m_signalHandlers.push_back(std::move(onTerm));
    auto onUsr1 = flmachelpers::FLSignalHandler::create(flplatform::UserSignal1Number(), [] {
        Log("Received SIGUSR1");
        std::abort();
    });
    if (onUsr1) m_signalHandlers.push_back(std::move(onUsr1));
}

std::vector<int> FLAppDelegateBriskel::installedSignals() const {
    std::vector<int> signals;
    for (const auto& handler : m_signalHandlers) signals.push_back(handler->signalNumber());
    return signals;
}

void FLAppDelegateBriskel::setFlappearance(std::shared_ptr<flplatform::FLAppearanceImpl> appearance) {
    m_flappearance = std::move(appearance);
}

bool FLAppDelegateBriskel::holdsSessionLock() const { return m_sessionLock && m_sessionLock->isLocked(); }

void FLAppDelegateBriskel::applicationWillFinishLaunching() {
    m_sessionLock = makeSessionLock();
    if (launchWantsTermination(*m_sessionLock)) {
        Log("Terminate app: appLaunch.wantsTermination");
        App().terminate();
        return;
    }

    const auto customConfigurationId = readCustomConfigurationId();
    setupCustomConfiguration(customConfigurationId);
    const auto customizationProperties = makeCustomizationProperties(customConfigurationId);
    setupEdition(*customizationProperties);

    m_coreApplication = makeCoreApplication(customConfigurationId);
    const auto dependencies = m_coreApplication ? runCore(*m_coreApplication) : nullptr;
    if (!dependencies) {
        Log("Terminate app: runCore");
        App().terminate();
        return;
    }

    m_applicationObjects = makeApplicationObjects(*dependencies);
    updateCustomizationProperties(*customizationProperties);
    initializeUISessionFactories(*dependencies, m_applicationObjects, customizationProperties);

    std::weak_ptr<FLAppDelegateBriskel> weakSelf = weak_from_this();
    const auto mainFactory =
        initializeUIMainFactory(*dependencies, m_applicationObjects, customizationProperties, [weakSelf] {
            const auto self = weakSelf.lock();
            if (!self) return;
            flplatform::FLOSActivityManager::breadcrumbForAction(kQuitBreadcrumbAction);
            self->terminateApp();
        });
    m_mainUI = createMainUI(mainFactory, *m_applicationObjects);
    setupLegacyMainWindow(m_mainUI ? m_mainUI->mainWindowController() : nullptr);
}

void FLAppDelegateBriskel::applicationDidFinishLaunching() {
    if (!m_applicationObjects) return;
    const auto& quitHandler = m_applicationObjects->appleEventQuitHandler();
    if (!quitHandler) return;
    std::weak_ptr<FLAppDelegateBriskel> weakSelf = weak_from_this();
    quitHandler->registerQuitApplicationEventHandler([weakSelf](uint32_t) {
        if (const auto self = weakSelf.lock()) self->terminateApp();
    });
}

void FLAppDelegateBriskel::applicationDidBecomeActive() {
    if (m_mainUI) m_mainUI->applicationDidBecomeActive();
}

bool FLAppDelegateBriskel::applicationShouldHandleReopen(bool hasVisibleWindows) {
    return m_mainUI ? m_mainUI->applicationShouldHandleReopen(hasVisibleWindows) : true;
}

void FLAppDelegateBriskel::applicationWillTerminate() { Log("applicationWillTerminate(_:)"); }

void FLAppDelegateBriskel::terminateApp() {
    for (const auto& window : App().windows()) {
        for (const auto& sheet : window->sheets()) sheet->orderOut();
    }
    if (m_isTerminating) return;
    m_isTerminating = true;
    Log("Terminate app");
    App().terminate();
}

flplatform::TerminateReply FLAppDelegateBriskel::applicationShouldTerminate() {
    if (m_forceTerminate) {
        Log("applicationShouldTerminate -> terminateNow (forceTerminate)");
        return flplatform::TerminateReply::TerminateNow;
    }
    auto& observer = flplatform::FLInstanceObserver::sharedInstance();
    if (observer.anyInstancesRegistered()) {
        // The completion keeps the delegate until it has run.
        observer.notifyWhenLastInstanceIsDestroyed(
            kInstanceWaitTimeoutSeconds,
            [self = shared_from_this()](bool didTimeout) { self->onLastInstanceWaitEnded(didTimeout); });
        teardownApplicationObjects();
        Log("applicationShouldTerminate -> terminateCancel");
        return flplatform::TerminateReply::TerminateCancel;
    }
    teardownApplicationObjects();
    teardownCore();
    Log("applicationShouldTerminate -> terminateNow (no instances)");
    return flplatform::TerminateReply::TerminateNow;
}

void FLAppDelegateBriskel::onLastInstanceWaitEnded(bool didTimeout) {
    Log("FLInstanceObserver didTimeout: " + std::to_string(didTimeout ? 1 : 0));
    flplatform::FLInstanceObserver::sharedInstance().printAllRegisteredInstances();
    m_forceTerminate = didTimeout;
    teardownCore();
    App().terminate();
}

void FLAppDelegateBriskel::teardownApplicationObjects() {
    Log("teardownApplicationObjects()");
    flplatform::TimeToFirstScreenTracingManager::traceResults();
    flmachelpers::FLCrashReporterInformation::setShutDownCrashReporterInfo();
    m_isTerminating = true;

    teardownLegacyMainWindow();
    if (m_customConfigurationInitialization) m_customConfigurationInitialization->shutdown();
    if (m_applicationObjects) {
        teardownApplicationObjectsMembers(*m_applicationObjects);
        m_applicationObjects.reset();
    }
    if (m_mainUI) {
        m_mainUI->teardown();
        m_mainUI.reset();
    }
    if (const auto pasteboard = flplatform::PasteboardProviderController::sharedInstance())
        pasteboard->shutdown();
    flplatform::FLSingletonRegistry::resetSharedInstances();
}

void FLAppDelegateBriskel::teardownCore() {
    Log("teardownCore()");
    // The signal handlers wait on the core's shared I/O service, which the core's shutdown destroys: they
    // go first. The process ends right after this step.
    m_signalHandlers.clear();
    if (m_coreApplication) shutdownCore(*m_coreApplication);
    if (m_sessionLock) m_sessionLock->unlock();
    m_sessionLock.reset();
    m_appLaunch.reset();
    m_coreApplication.reset();
}

std::shared_ptr<flplatform::FLDockTileFacadeImpl> FLAppDelegateBriskel::dockTileFacade() const {
    return m_applicationObjects ? m_applicationObjects->dockTileFacade() : nullptr;
}

// The launch's objects.

std::unique_ptr<flmachelpers::FLProcessLock> FLAppDelegateBriskel::makeSessionLock() {
    return flmachelpers::FLProcessLock::userLock();
}

bool FLAppDelegateBriskel::launchWantsTermination(const flmachelpers::FLProcessLock& sessionLock) {
    m_appLaunch = std::make_unique<FLAppLaunchWithoutDaemon>();
    return m_appLaunch->wantsTerminationWithSessionLock(sessionLock);
}

std::optional<std::wstring> FLAppDelegateBriskel::readCustomConfigurationId() {
    auto id =
        flcustomizable::CustomConfigurationIdBriskel(CustomConfigurationWrapper::InstallationDataFolder());
    if (id.empty()) return std::nullopt;
    return id;
}

void FLAppDelegateBriskel::setupCustomConfiguration(
    const std::optional<std::wstring>& customConfigurationId) {
    m_customConfigurationInitialization->setupWithCustomConfigurationId(
        customConfigurationId ? flstd::WideToUtf8(*customConfigurationId) : std::string());
}

std::shared_ptr<FLBriskelCustomizationPropertiesImpl> FLAppDelegateBriskel::makeCustomizationProperties(
    const std::optional<std::wstring>& customConfigurationId) {
    return FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId(customConfigurationId);
}

void FLAppDelegateBriskel::updateCustomizationProperties(FLBriskelCustomizationPropertiesImpl& properties) {
    properties.update();
}

std::shared_ptr<FLApplicationCommonCoreBriskel> FLAppDelegateBriskel::makeCoreApplication(
    const std::optional<std::wstring>& customConfigurationId) {
    return FLApplicationCommonCoreBriskel::initWithCustomConfigurationId(customConfigurationId);
}

std::shared_ptr<FLDependenciesCommonCoreBriskel> FLAppDelegateBriskel::runCore(
    FLApplicationCommonCoreBriskel& core) {
    return core.runCore();
}

void FLAppDelegateBriskel::shutdownCore(FLApplicationCommonCoreBriskel& core) { core.shutdownCore(); }

std::shared_ptr<FLApplicationObjectsBriskel> FLAppDelegateBriskel::makeApplicationObjects(
    const FLDependenciesCommonCoreBriskel& dependencies) {
    return FLApplicationObjectsBriskel::initWithDependencies(dependencies);
}

void FLAppDelegateBriskel::initializeUISessionFactories(
    const FLDependenciesCommonCoreBriskel& dependencies,
    const std::shared_ptr<FLApplicationObjectsBriskel>& applicationObjects,
    const std::shared_ptr<FLBriskelCustomizationPropertiesImpl>& customizationProperties) {
    FLUISessionFactoryInitializationBriskel::initializeClientUISessionFactories(
        dependencies, flstd::nn_checked(applicationObjects), customizationProperties);
}

std::shared_ptr<flplatform::FLUIMainFactoryBriskel> FLAppDelegateBriskel::initializeUIMainFactory(
    const FLDependenciesCommonCoreBriskel& dependencies,
    const std::shared_ptr<FLApplicationObjectsBriskel>& applicationObjects,
    const std::shared_ptr<FLBriskelCustomizationPropertiesImpl>& customizationProperties,
    std::function<void()> quitApplicationCallback) {
    return FLUIMainFactoryBriskelInitialization::initializeUIMainFactory(
        dependencies, *flstd::nn_checked(applicationObjects), customizationProperties,
        std::move(quitApplicationCallback));
}

std::shared_ptr<flplatform::FLUIMainBriskel> FLAppDelegateBriskel::createMainUI(
    const std::shared_ptr<flplatform::FLUIMainFactoryBriskel>& factory,
    const FLApplicationObjectsBriskel& applicationObjects) {
    return flplatform::FLUIMainBriskel::createMainUIWithFactory(
        factory, applicationObjects.feedbackWindowControllerFactory(),
        applicationObjects.preferencesMediator(), applicationObjects.accountPictureLoaderFactory(),
        applicationObjects.messageBoxFactory());
}

void FLAppDelegateBriskel::teardownApplicationObjectsMembers(
    FLApplicationObjectsBriskel& applicationObjects) {
    applicationObjects.teardown();
}

}  // namespace flapplication
