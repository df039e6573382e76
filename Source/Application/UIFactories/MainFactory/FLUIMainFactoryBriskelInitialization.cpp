#include "Application/UIFactories/MainFactory/FLUIMainFactoryBriskelInitialization.h"

#include <utility>

#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/Translation/TranslateString.h"
#include "Core/UIModels/Makers/IAboutDialogUIModelFactory.h"
#include "Core/UIModels/Makers/IAudioUIModelFactory.h"
#include "Core/UIModels/Makers/IBehavioralStatisticsUIAdapter.h"
#include "Core/UIModels/Makers/ICreativeListenerUIModelFactory.h"
#include "Core/UIModels/Makers/ICreativeStateUIModel.h"
#include "Core/UIModels/Makers/IMainWindowIPCUIModelFactory.h"
#include "Core/UIModels/Makers/IMainWindowStatusUIModel.h"
#include "Core/UIModels/Makers/IMeetingJoinUIModel.h"
#include "Core/UIModels/Makers/IProxyAuthenticationUIModelFactory.h"
#include "Core/UIModels/Makers/IRunningSessionCountUIModel.h"
#include "Platform/AppKit/FLAboutDialogViewModelFactoryImpl.h"
#include "Platform/AppKit/FLAutoJoinMeetingViewModelFactoryImpl.h"
#include "Platform/AppKit/FLCreativeListenerViewModelFactoryImpl.h"
#include "Platform/AppKit/FLCreativeMessageBoxViewModelFactoryImpl.h"
#include "Platform/AppKit/FLCreativeStateViewModelFactoryImpl.h"
#include "Platform/AppKit/FLLegacyUserNotificationListenerViewModelFactoryImpl.h"
#include "Platform/AppKit/FLMainWindowBKViewModelImpl.h"
#include "Platform/AppKit/FLMainWindowMeetingJoinViewModelFactoryImpl.h"
#include "Platform/AppKit/FLMainWindowStatusViewModelImpl.h"
#include "Platform/AppKit/FLMainWindowVisibilityViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencePaneAudioFLViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencePaneGeneralZQBKViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencePaneVideoViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencesInitialization.h"
#include "Platform/AppKit/FLPreferencesPasswordViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencesWindowUserInteractionFactory.h"
#include "Platform/AppKit/FLPreferencesWindowViewModelFactoryImpl.h"
#include "Platform/AppKit/FLProxyAuthenticationViewModelFactoryImpl.h"
#include "Platform/AppKit/FLProxySettingsWindowControllerFactory.h"
#include "Platform/AppKit/FLUIMainFactoryBriskel.h"
#include "Platform/AppKit/FLUIMainMenuBriskelViewModelFactoryImpl.h"
#include "Platform/AppKit/FLUIMainViewModelFactoryImpl.h"

namespace flapplication {

namespace {

constexpr char JoinButtonTextId[] = "IDS_JOIN";

}  // namespace

std::shared_ptr<flplatform::FLUIMainFactoryBriskel>
FLUIMainFactoryBriskelInitialization::initializeUIMainFactory(
    const FLDependenciesCommonCoreBriskel& dependencies,
    const FLApplicationObjectsBriskel& applicationObjects,
    std::shared_ptr<FLBriskelCustomizationPropertiesImpl> customizationProperties,
    QuitApplicationCallback quitApplicationCallback) {
    using namespace flplatform;
    const auto& d = dependencies;

    auto mainViewModelFactory = FLUIMainViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateMainWindowIPCUIModelFactory(d.frontendDispatcher(), d.ipc()));

    auto mainMenuViewModelFactory = FLUIMainMenuBriskelViewModelFactoryImpl::initWithQuitApplicationCallback(
        std::move(quitApplicationCallback));

    auto proxyAuthenticationViewModelFactory =
        FLProxyAuthenticationViewModelFactoryImpl::initWithUIModelFactory(
            fluimodels::CreateProxyAuthenticationUIModelFactory(d.frontendDispatcher(), d.ipc()));

    auto meetingJoinUIModel = flmeetingjoinuimodel::CreateMeetingJoinUIModel(
        d.frontendDispatcher(), d.settings(), d.connectionFactory(), d.sessionManager(),
        d.statisticsHandler());
    // Translated on every call, so a changed language or table is seen by the next main factory.
    auto meetingJoinViewModelFactory = FLMainWindowMeetingJoinViewModelFactoryImpl::initWithUIModel(
        std::move(meetingJoinUIModel), flshared::TranslateString(JoinButtonTextId));

    auto visibilityViewModelFactory = FLMainWindowVisibilityViewModelFactoryImpl::initWithUIModel(
        fluimodels::CreateRunningSessionCountUIModel(d.sessionManager(), d.frontendDispatcher()));

    std::optional<std::wstring> meetingId;
    std::optional<std::wstring> meetingPassword;
    if (customizationProperties) {
        meetingId = customizationProperties->meetingId();
        meetingPassword = customizationProperties->meetingPassword();
    }
    auto autoJoinViewModelFactory = FLAutoJoinMeetingViewModelFactoryImpl::initWithPredefinedMeetingId(
        std::move(meetingId), std::move(meetingPassword),
        meetingJoinViewModelFactory->newMainWindowMeetingJoinViewModel());

    // One adapter for the status model and the about dialog.
    auto statisticsUIAdapter = fluimodels::CreateBehavioralStatisticsUIAdapter(d.statisticsHandler());

    auto statusViewModel =
        FLMainWindowStatusViewModelImpl::initWithUIModel(fluimodels::CreateMainWindowStatusUIModel(
            d.frontendDispatcher(), d.settings(), d.timeToReadyStatistics(), statisticsUIAdapter));

    auto creativeStateViewModelFactory = FLCreativeStateViewModelFactoryImpl::initWithUIModel(
        fluimodels::CreateCreativeStateUIModel(d.creativeBackend()));

    auto mainWindowViewModel = FLMainWindowBKViewModelImpl::initWithStatusViewModel(
        statusViewModel, customizationProperties,
        meetingJoinViewModelFactory->newMainWindowMeetingJoinViewModel(),
        visibilityViewModelFactory->newMainWindowVisibilityViewModel(),
        mainMenuViewModelFactory->newUIMainMenuBriskelViewModel(),
        creativeStateViewModelFactory->newCreativeStateViewModel());

    auto aboutDialogViewModelFactory = FLAboutDialogViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateAboutDialogUIModelFactory(d.backendRoot(), statisticsUIAdapter));

    // No permissions framework on this platform: the main factory gets no permissions view-model factory.
    std::shared_ptr<IOSPermissionsViewModelFactory> osPermissionsViewModelFactory;

    auto legacyNotificationViewModelFactory =
        FLLegacyUserNotificationListenerViewModelFactoryImpl::initWithFrontendDispatcher(
            d.frontendDispatcher());

    auto creativeListenerUIModelFactory = fluimodels::CreateCreativeListenerUIModelFactory(
        d.frontendDispatcher(), d.creativeBackend(), d.settings());
    auto creativeListenerViewModelFactory =
        FLCreativeListenerViewModelFactoryImpl::initWithUIModelFactory(creativeListenerUIModelFactory);

    auto creativeMessageBoxViewModelFactory = FLCreativeMessageBoxViewModelFactoryImpl::initWithUIModel(
        creativeListenerUIModelFactory ? creativeListenerUIModelFactory->GetCreativeMessageBoxUIModel()
                                       : nullptr);

    auto preferencesFactory = createPreferencesUserInteractionsFactory(applicationObjects, dependencies);

    return FLUIMainFactoryBriskel::initWithUiMainViewModelFactory(
        std::move(mainViewModelFactory), std::move(mainMenuViewModelFactory),
        std::move(proxyAuthenticationViewModelFactory), std::move(autoJoinViewModelFactory),
        std::move(legacyNotificationViewModelFactory), std::move(aboutDialogViewModelFactory),
        std::move(osPermissionsViewModelFactory), std::move(creativeListenerViewModelFactory),
        applicationObjects.blockRemoteInputViewModelFactory(), std::move(creativeMessageBoxViewModelFactory),
        std::move(preferencesFactory), std::move(mainWindowViewModel));
}

std::shared_ptr<flplatform::FLPreferencesWindowUserInteractionFactory>
FLUIMainFactoryBriskelInitialization::createPreferencesUserInteractionsFactory(
    const FLApplicationObjectsBriskel& applicationObjects,
    const FLDependenciesCommonCoreBriskel& dependencies) {
    using namespace flplatform;

    auto proxySettingsWindowControllerFactory =
        FLProxySettingsWindowControllerFactory::initWithViewModelFactory(
            applicationObjects.proxySettingsViewModelFactory());
    auto generalViewModelFactory = FLPreferencePaneGeneralZQBKViewModelFactoryImpl::init();
    auto audioViewModelFactory = FLPreferencePaneAudioFLViewModelFactoryImpl::initWithUIModelFactory(
        fluimodels::CreateAudioUIModelFactory(dependencies.frontendDispatcher()));
    auto videoViewModelFactory =
        FLPreferencePaneVideoViewModelFactoryImpl::initWithSharedCamera(applicationObjects.sharedCamera());
    auto windowViewModelFactory = FLPreferencesWindowViewModelFactoryImpl::init();
    auto passwordViewModelFactory = FLPreferencesPasswordViewModelFactoryImpl::init();

    return FLPreferencesInitialization::createPreferencesUserInteractionsFactoryBriskel(
        std::move(windowViewModelFactory), std::move(passwordViewModelFactory),
        std::move(generalViewModelFactory), std::move(audioViewModelFactory),
        std::move(videoViewModelFactory), applicationObjects.preferencesMediator(),
        std::move(proxySettingsWindowControllerFactory));
}

}  // namespace flapplication
