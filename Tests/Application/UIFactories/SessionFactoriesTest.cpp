#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/UIFactories/SessionFactories/FLMeetingClientUISessionFactory.h"
#include "Application/UIFactories/SessionFactories/FLMeetingServerUISessionFactory.h"
#include "Application/UIFactories/SessionFactories/FLUISessionFactoryInitializationBriskel.h"
#include "Application/UIFactories/UIFactoriesFakes.h"
#include "Application/UIFactories/WidgetsDependency/IWidgetsDependency.h"
#include "Core/Session/MeetingSession/FLUISessionManager.h"
#include "Platform/AppKit/FLClientWindowFactoryImpl.h"

namespace {

using flapplication::FLMeetingClientUISessionFactory;
using flapplication::FLMeetingServerUISessionFactory;
using flapplication::FLUISessionFactoryInitializationBriskel;

class SessionFactoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dependencies = services.Dependencies();
        applicationObjects = flapplication::FLApplicationObjectsBriskel::initWithDependencies(*dependencies);
        ASSERT_NE(applicationObjects, nullptr);
        ASSERT_NE(applicationObjects->flUISessionManager(), nullptr);
    }
    void TearDown() override {
        if (applicationObjects) applicationObjects->teardown();
    }

    std::shared_ptr<FLMeetingClientUISessionFactory> Client() const {
        return std::dynamic_pointer_cast<FLMeetingClientUISessionFactory>(
            applicationObjects->flUISessionManager()->clientUISessionFactory(
                FLMeetingClientUISessionFactory::MeetingUISessionFactoryType));
    }
    std::shared_ptr<FLMeetingServerUISessionFactory> Server() const {
        return std::dynamic_pointer_cast<FLMeetingServerUISessionFactory>(
            applicationObjects->flUISessionManager()->serverUISessionFactory(
                FLMeetingServerUISessionFactory::MeetingUISessionFactoryType));
    }

    fltest::TestServices services;
    std::shared_ptr<fltest::TestDependencies> dependencies;
    std::shared_ptr<flapplication::FLApplicationObjectsBriskel> applicationObjects;
};

TEST_F(SessionFactoriesTest, BothFactoriesShareOneWidgetsDependencyOverTheCoreServices) {
    const auto properties =
        flapplication::FLBriskelCustomizationPropertiesImpl::initWithCustomConfigurationId({});
    FLUISessionFactoryInitializationBriskel::initializeClientUISessionFactories(
        *dependencies, flstd::nn_checked(applicationObjects), properties);

    const auto client = Client();
    const auto server = Server();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(client->widgetDependencies(), nullptr);
    EXPECT_EQ(client->widgetDependencies(), server->widgetDependencies());

    const auto& widgets = *client->widgetDependencies();
    EXPECT_EQ(widgets.GetBackendRoot(), services.backendRoot);
    EXPECT_EQ(widgets.GetFrontendDispatcher(), services.dispatcher);
    EXPECT_EQ(widgets.GetSettings(), services.settings);
    EXPECT_EQ(widgets.GetAccountPictureCache(), services.pictureCache);
    EXPECT_EQ(widgets.GetParticipantActions(), nullptr);
    EXPECT_EQ(widgets.GetThirdOptionalDependency(), nullptr);
    EXPECT_EQ(widgets.GetSecondOptionalDependency(), nullptr);
    EXPECT_EQ(widgets.GetCreativeBackend(), services.creativeBackend);

    // The arguments both factories share, in their order.
    for (const auto& [dispatcher, settings, handler, sessions, grabbing, boxes, camera, pictures, mediator,
                      invitation] :
         {std::tuple(client->frontendDispatcher(), client->settings(), client->statisticsHandler(),
                     client->sessionManager(), client->grabbingConfiguration(), client->messageBoxFactory(),
                     client->sharedCamera(), client->accountPictureLoaderFactory(),
                     client->preferencesMediator(), client->invitationFactory()),
          std::tuple(server->frontendDispatcher(), server->settings(), server->statisticsHandler(),
                     server->sessionManager(), server->grabbingConfiguration(), server->messageBoxFactory(),
                     server->sharedCamera(), server->accountPictureLoaderFactory(),
                     server->preferencesMediator(), server->invitationFactory())}) {
        EXPECT_EQ(dispatcher, services.dispatcher);
        EXPECT_EQ(settings, services.settings);
        EXPECT_EQ(handler, services.statisticsHandler);
        EXPECT_EQ(sessions, services.sessionManager);
        EXPECT_EQ(grabbing, applicationObjects->grabbingConfiguration());
        EXPECT_EQ(boxes, applicationObjects->messageBoxFactory());
        EXPECT_EQ(camera, applicationObjects->sharedCamera());
        EXPECT_EQ(pictures, applicationObjects->accountPictureLoaderFactory());
        EXPECT_EQ(mediator, applicationObjects->preferencesMediator());
        EXPECT_EQ(invitation, nullptr);
    }

    // Only the client gets a window factory (without tabbing delegate) and the customization properties.
    ASSERT_NE(client->clientWindowFactory(), nullptr);
    EXPECT_EQ(client->clientWindowFactory()->tabbingDelegate(), nullptr);
    EXPECT_EQ(client->customizationProperties(), properties);
}

TEST_F(SessionFactoriesTest, SecondCallRegistersNewFactoriesInPlaceOfTheFirst) {
    FLUISessionFactoryInitializationBriskel::initializeClientUISessionFactories(
        *dependencies, flstd::nn_checked(applicationObjects), nullptr);
    const auto firstClient = Client();
    const auto firstServer = Server();

    FLUISessionFactoryInitializationBriskel::initializeClientUISessionFactories(
        *dependencies, flstd::nn_checked(applicationObjects), nullptr);
    ASSERT_NE(Client(), nullptr);
    ASSERT_NE(Server(), nullptr);
    EXPECT_NE(Client(), firstClient);
    EXPECT_NE(Server(), firstServer);
    EXPECT_NE(Client()->widgetDependencies(), firstClient->widgetDependencies());
}

TEST_F(SessionFactoriesTest, MissingStatisticsHandlerThrowsBeforeAnythingIsRegistered) {
    const auto withoutHandler = services.Dependencies(false);
    try {
        FLUISessionFactoryInitializationBriskel::initializeClientUISessionFactories(
            *withoutHandler, flstd::nn_checked(applicationObjects), nullptr);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "nn_checked nullable is null");
    }
    EXPECT_EQ(Client(), nullptr);
    EXPECT_EQ(Server(), nullptr);
}

}  // namespace
