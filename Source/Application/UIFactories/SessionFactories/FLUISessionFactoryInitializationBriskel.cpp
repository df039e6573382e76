#include "Application/UIFactories/SessionFactories/FLUISessionFactoryInitializationBriskel.h"

#include <functional>
#include <utility>

#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/Dependencies/FLDependenciesCommonCoreBriskel.h"
#include "Application/UIFactories/SessionFactories/FLMeetingClientUISessionFactory.h"
#include "Application/UIFactories/SessionFactories/FLMeetingServerUISessionFactory.h"
#include "Application/UIFactories/WidgetsDependency/WidgetsDependency.h"
#include "Core/Session/MeetingSession/FLUISessionManager.h"
#include "Platform/AppKit/FLClientWindowFactoryImpl.h"

namespace flapplication {

void FLUISessionFactoryInitializationBriskel::initializeClientUISessionFactories(
    const FLDependenciesCommonCoreBriskel& dependencies,
    flstd::nn<std::shared_ptr<FLApplicationObjectsBriskel>> applicationObjects,
    std::shared_ptr<FLBriskelCustomizationPropertiesImpl> customizationProperties) {
    const auto& d = dependencies;
    const std::shared_ptr<FLApplicationObjectsBriskel> a = applicationObjects;

    // Each registration holds the application objects, so the UI session manager they ask stays valid.
    const std::function<void(std::shared_ptr<FLUISessionFactory>)> registerClientFactory =
        [a](std::shared_ptr<FLUISessionFactory> factory) {
            if (a->flUISessionManager())
                a->flUISessionManager()->addClientUISessionFactory(std::move(factory));
        };
    const std::function<void(std::shared_ptr<FLUISessionFactory>)> registerServerFactory =
        [a](std::shared_ptr<FLUISessionFactory> factory) {
            if (a->flUISessionManager())
                a->flUISessionManager()->addServerUISessionFactory(std::move(factory));
        };

    // This edition gives the client windows no tabbing delegate.
    auto clientWindowFactory = flplatform::FLClientWindowFactoryImpl::initWithTabbingDelegate(nullptr);

    // The three optional entries stay empty in this edition.
    const auto widgetsDependency = std::make_shared<fluimodels::WidgetsDependency>(
        d.backendRoot(), d.creativeBackend(), d.frontendDispatcher(), d.settings(), d.accountPictureCache(),
        nullptr, nullptr, nullptr);

    registerClientFactory(FLMeetingClientUISessionFactory::initWithFrontendDispatcher(
        d.frontendDispatcher(), widgetsDependency, d.settings(), d.statisticsHandler(), d.sessionManager(),
        a->grabbingConfiguration(), a->messageBoxFactory(), std::move(clientWindowFactory), a->sharedCamera(),
        a->accountPictureLoaderFactory(), a->preferencesMediator(), nullptr,
        std::move(customizationProperties)));

    registerServerFactory(FLMeetingServerUISessionFactory::initWithFrontendDispatcher(
        d.frontendDispatcher(), widgetsDependency, d.settings(), d.statisticsHandler(), d.sessionManager(),
        a->grabbingConfiguration(), a->messageBoxFactory(), a->sharedCamera(),
        a->accountPictureLoaderFactory(), a->preferencesMediator(), nullptr));
}

}  // namespace flapplication
