#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/UIFactories/MainFactory/FLUIMainFactoryBriskelInitialization.h"
#include "Application/UIFactories/UIFactoriesFakes.h"
#include "Core/UIModels/Makers/IAboutDialogUIModelFactory.h"
#include "Core/UIModels/Makers/IAudioUIModelFactory.h"
#include "Core/UIModels/Makers/IBehavioralStatisticsUIAdapter.h"
#include "Core/UIModels/Makers/ICreativeListenerUIModelFactory.h"
#include "Core/UIModels/Makers/ICreativeMessageBoxUIModel.h"
#include "Core/UIModels/Makers/IMainWindowStatusUIModel.h"
#include "Platform/AppKit/FLAboutDialogViewModelFactoryImpl.h"
#include "Platform/AppKit/FLAutoJoinMeetingViewModelFactoryImpl.h"
#include "Platform/AppKit/FLCreativeListenerViewModelFactoryImpl.h"
#include "Platform/AppKit/FLCreativeMessageBoxViewModelFactoryImpl.h"
#include "Platform/AppKit/FLCreativeStateViewModel.h"
#include "Platform/AppKit/FLCreativeStateViewModelFactoryImpl.h"
#include "Platform/AppKit/FLLegacyUserNotificationListenerViewModelFactoryImpl.h"
#include "Platform/AppKit/FLMainWindowBKViewModelImpl.h"
#include "Platform/AppKit/FLMainWindowMeetingJoinViewModelFactoryImpl.h"
#include "Platform/AppKit/FLMainWindowStatusViewModelImpl.h"
#include "Platform/AppKit/FLMainWindowVisibilityViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencePaneAudioFLViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencePaneVideoViewModelFactoryImpl.h"
#include "Platform/AppKit/FLPreferencesWindowUserInteractionFactory.h"
#include "Platform/AppKit/FLProxyAuthenticationViewModelFactoryImpl.h"
#include "Platform/AppKit/FLProxySettingsWindowControllerFactory.h"
#include "Platform/AppKit/FLUIMainFactoryBriskel.h"
#include "Platform/AppKit/FLUIMainMenuBriskelViewModel.h"
#include "Platform/AppKit/FLUIMainMenuBriskelViewModelFactoryImpl.h"
#include "Platform/AppKit/FLUIMainViewModelFactoryImpl.h"
#include "Platform/Localization/StringTable.h"

namespace {

using flapplication::FLUIMainFactoryBriskelInitialization;

// Records the adapter each statistics-adapter user got.
struct AdapterRecord {
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> made;
    int madeCount = 0;
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> statusGot;
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> aboutGot;
};

class PlainAdapter : public fluimodels::IBehavioralStatisticsUIAdapter {};
class PlainStatusModel : public fluimodels::IMainWindowStatusUIModel {};
class PlainAboutFactory : public fluimodels::IAboutDialogUIModelFactory {};

class MainFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        flplatform::StringTable::ResetForTests();
        fluimodels::SetBehavioralStatisticsUIAdapterCreator([this](auto) {
            ++adapters.madeCount;
            adapters.made = std::make_shared<PlainAdapter>();
            return adapters.made;
        });
        fluimodels::SetMainWindowStatusUIModelCreator([this](auto, auto, auto, auto adapter) {
            adapters.statusGot = adapter;
            return std::make_shared<PlainStatusModel>();
        });
        fluimodels::SetAboutDialogUIModelFactoryCreator([this](auto, auto adapter) {
            adapters.aboutGot = adapter;
            return std::make_shared<PlainAboutFactory>();
        });
        dependencies = services.Dependencies();
        applicationObjects = flapplication::FLApplicationObjectsBriskel::initWithDependencies(*dependencies);
        ASSERT_NE(applicationObjects, nullptr);
    }
    void TearDown() override {
        fluimodels::SetBehavioralStatisticsUIAdapterCreator({});
        fluimodels::SetMainWindowStatusUIModelCreator({});
        fluimodels::SetAboutDialogUIModelFactoryCreator({});
        if (applicationObjects) applicationObjects->teardown();
        flplatform::StringTable::ResetForTests();
    }

    std::shared_ptr<flplatform::FLUIMainFactoryBriskel> Build(
        std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl> properties,
        std::function<void()> quit = [] {}) {
        return FLUIMainFactoryBriskelInitialization::initializeUIMainFactory(
            *dependencies, *applicationObjects, std::move(properties), std::move(quit));
    }

    fltest::TestServices services;
    std::shared_ptr<fltest::TestDependencies> dependencies;
    std::shared_ptr<flapplication::FLApplicationObjectsBriskel> applicationObjects;
    AdapterRecord adapters;
};

TEST_F(MainFactoryTest, MainFactoryGetsItsTwelveArgumentsInOrder) {
    const auto properties =
        flapplication::FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId({});
    int quitCalls = 0;
    const auto factory = Build(properties, [&] { ++quitCalls; });
    ASSERT_NE(factory, nullptr);

    // Each position holds the object the step made for it.
    ASSERT_NE(factory->uiMainViewModelFactory(), nullptr);
    EXPECT_NE(factory->uiMainViewModelFactory()->uiModelFactory(), nullptr);
    ASSERT_NE(factory->uiMainMenuViewModelFactory(), nullptr);
    ASSERT_NE(factory->proxyAuthenticationViewModelFactory(), nullptr);
    EXPECT_NE(factory->proxyAuthenticationViewModelFactory()->uiModelFactory(), nullptr);
    ASSERT_NE(factory->autoJoinMeetingViewModelFactory(), nullptr);
    ASSERT_NE(factory->legacyUserNotificationListenerViewModelFactory(), nullptr);
    EXPECT_EQ(factory->legacyUserNotificationListenerViewModelFactory()->frontendDispatcher(),
              services.dispatcher);
    ASSERT_NE(factory->aboutDialogViewModelFactory(), nullptr);
    EXPECT_EQ(factory->osPermissionsViewModelFactory(), nullptr);
    ASSERT_NE(factory->creativeListenerViewModelFactory(), nullptr);
    EXPECT_EQ(factory->blockRemoteInputViewModelFactory(),
              applicationObjects->blockRemoteInputViewModelFactory());
    EXPECT_NE(factory->blockRemoteInputViewModelFactory(), nullptr);
    ASSERT_NE(factory->creativeMessageBoxViewModelFactory(), nullptr);
    ASSERT_NE(factory->preferencesWindowUserInteractionFactory(), nullptr);
    ASSERT_NE(factory->bkViewModel(), nullptr);

    // The creative message-box view models are made from the listener factory's message-box model.
    const auto listenerFactory = factory->creativeListenerViewModelFactory()->uiModelFactory();
    ASSERT_NE(listenerFactory, nullptr);
    EXPECT_EQ(factory->creativeMessageBoxViewModelFactory()->uiModel(),
              listenerFactory->GetCreativeMessageBoxUIModel());

    // The main window's view model: the status view model, the properties and one view model of each part.
    const auto& main = *factory->bkViewModel();
    EXPECT_NE(main.statusViewModel(), nullptr);
    EXPECT_EQ(main.customizationProperties(), properties);
    ASSERT_NE(main.meetingJoinViewModel(), nullptr);
    ASSERT_NE(main.visibilityViewModel(), nullptr);
    ASSERT_NE(main.creativeStateViewModel(), nullptr);
    ASSERT_NE(main.mainMenuViewModel(), nullptr);
    main.mainMenuViewModel()->quitApplication();
    EXPECT_EQ(quitCalls, 1);

    // Two meeting-join view models over the one meeting-join UI model.
    const auto autoJoinViewModel = factory->autoJoinMeetingViewModelFactory()->joinViewModel();
    ASSERT_NE(autoJoinViewModel, nullptr);
    EXPECT_NE(autoJoinViewModel, main.meetingJoinViewModel());
    EXPECT_EQ(autoJoinViewModel->uiModel(), main.meetingJoinViewModel()->uiModel());
    EXPECT_NE(autoJoinViewModel->uiModel(), nullptr);

    // One statistics adapter, recorded by both the status model and the about dialog.
    EXPECT_EQ(adapters.madeCount, 1);
    EXPECT_EQ(adapters.statusGot, adapters.made);
    EXPECT_EQ(adapters.aboutGot, adapters.made);
    EXPECT_NE(factory->aboutDialogViewModelFactory()->uiModelFactory(), nullptr);
}

TEST_F(MainFactoryTest, AutoJoinGetsNothingWithoutAPresetMeeting) {
    const auto withoutPreset =
        flapplication::FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId({});
    const auto plain = Build(withoutPreset);
    EXPECT_EQ(plain->autoJoinMeetingViewModelFactory()->predefinedMeetingId(), std::nullopt);
    EXPECT_EQ(plain->autoJoinMeetingViewModelFactory()->predefinedMeetingPassword(), std::nullopt);
}

TEST_F(MainFactoryTest, JoinButtonTextIsTranslatedAtEachCall) {
    flplatform::StringTable::SetEntryForTests("IDS_JOIN", "Join");
    const auto first = Build(nullptr);
    flplatform::StringTable::SetEntryForTests("IDS_JOIN", "Beitreten");
    const auto second = Build(nullptr);

    EXPECT_EQ(first->bkViewModel()->meetingJoinViewModel()->joinButtonText(), L"Join");
    EXPECT_EQ(first->autoJoinMeetingViewModelFactory()->joinViewModel()->joinButtonText(), L"Join");
    EXPECT_EQ(second->bkViewModel()->meetingJoinViewModel()->joinButtonText(), L"Beitreten");
}

TEST_F(MainFactoryTest, PreferencesFactoryGetsItsSevenArgumentsInOrder) {
    const auto preferences = FLUIMainFactoryBriskelInitialization::createPreferencesUserInteractionsFactory(
        *applicationObjects, *dependencies);
    ASSERT_NE(preferences, nullptr);
    EXPECT_NE(preferences->windowViewModelFactory(), nullptr);
    EXPECT_NE(preferences->passwordViewModelFactory(), nullptr);
    EXPECT_NE(preferences->generalZQBKViewModelFactory(), nullptr);
    ASSERT_NE(preferences->audioViewModelFactory(), nullptr);
    EXPECT_NE(preferences->audioViewModelFactory()->uiModelFactory(), nullptr);
    ASSERT_NE(preferences->videoViewModelFactory(), nullptr);
    EXPECT_EQ(preferences->videoViewModelFactory()->sharedCamera(), applicationObjects->sharedCamera());
    EXPECT_NE(applicationObjects->sharedCamera(), nullptr);
    EXPECT_EQ(preferences->preferencesMediator(), applicationObjects->preferencesMediator());
    EXPECT_NE(applicationObjects->preferencesMediator(), nullptr);
    ASSERT_NE(preferences->proxySettingsWindowControllerFactory(), nullptr);
    EXPECT_EQ(preferences->proxySettingsWindowControllerFactory()->viewModelFactory(),
              applicationObjects->proxySettingsViewModelFactory());
    EXPECT_NE(applicationObjects->proxySettingsViewModelFactory(), nullptr);
}

TEST_F(MainFactoryTest, MissingStatisticsHandlerThrowsFromTheContainersGetter) {
    const auto withoutHandler = services.Dependencies(false);
    try {
        FLUIMainFactoryBriskelInitialization::initializeUIMainFactory(*withoutHandler, *applicationObjects,
                                                                      nullptr, [] {});
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "nn_checked nullable is null");
    }
}

}  // namespace
