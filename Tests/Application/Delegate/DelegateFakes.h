#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Application/ApplicationObjects/FLApplicationObjectsBriskel.h"
#include "Application/Bootstrap/FLApplicationCommonCoreBriskel.h"
#include "Application/Core/CallLog.h"
#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/Delegate/FLAppDelegateBriskel.h"
#include "Application/UIFactories/UIFactoriesFakes.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Management/MacHelpers/FLProcessLock.h"
#include "Platform/AppKit/FLUIMainBriskel.h"

namespace fltest {

// A core bootstrap without a core application object: its shutdown resets the user defaults only.
class EmptyCoreBootstrap : public flapplication::FLApplicationCommonCoreBriskel {
public:
    EmptyCoreBootstrap() : FLApplicationCommonCoreBriskel(nullptr) {}
};

// What a RecordingAppDelegate does at the steps that need the core or another instance.
struct DelegateScript {
    explicit DelegateScript(CallLog& callLog) : log(callLog) {}

    CallLog& log;
    // The launch check finds another instance.
    bool secondInstance = false;
    // The core start fails (runCore gives nothing).
    bool coreFails = false;
    // The application objects are plain ones (no services, no UI session factories, no main UI factory),
    // so no user-interface instance lives while the application runs.
    bool plainObjects = false;
    // The container runCore hands over.
    std::shared_ptr<flapplication::FLDependenciesCommonCoreBriskel> dependencies;
    // Filled by the launch: the quit callback handed to the main UI factory, the application objects.
    std::function<void()> quitCallback;
    std::weak_ptr<flapplication::FLApplicationObjectsBriskel> applicationObjects;
};

// The application delegate with each step of the launch and teardown logged (the step's name) before the
// real step runs; the single-instance check and the core come from the script.
class RecordingAppDelegate : public flapplication::FLAppDelegateBriskel {
public:
    static std::shared_ptr<RecordingAppDelegate> Make(DelegateScript& script) {
        std::shared_ptr<RecordingAppDelegate> delegate(new RecordingAppDelegate(script));
        delegate->finishInit();
        return delegate;
    }

protected:
    explicit RecordingAppDelegate(DelegateScript& script) : m_script(script) {}

    std::unique_ptr<flmachelpers::FLProcessLock> makeSessionLock() override {
        m_script.log.Add("userLock");
        return FLAppDelegateBriskel::makeSessionLock();
    }
    bool launchWantsTermination(const flmachelpers::FLProcessLock&) override {
        m_script.log.Add("launchCheck");
        return m_script.secondInstance;
    }
    void setupCustomConfiguration(const std::optional<std::wstring>&) override {
        m_script.log.Add("customConfiguration.setup");
    }
    std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl> makeCustomizationProperties(
        const std::optional<std::wstring>& id) override {
        m_script.log.Add("customizationProperties");
        return FLAppDelegateBriskel::makeCustomizationProperties(id);
    }
    void updateCustomizationProperties(
        flapplication::FLBriskelCustomizationPropertiesImpl& properties) override {
        m_script.log.Add("customization.update");
        FLAppDelegateBriskel::updateCustomizationProperties(properties);
    }
    std::shared_ptr<flapplication::FLApplicationCommonCoreBriskel> makeCoreApplication(
        const std::optional<std::wstring>&) override {
        m_script.log.Add("edition:" + std::to_string(flversion::GetEditionId()));
        m_script.log.Add("core");
        return std::make_shared<EmptyCoreBootstrap>();
    }
    std::shared_ptr<flapplication::FLDependenciesCommonCoreBriskel> runCore(
        flapplication::FLApplicationCommonCoreBriskel&) override {
        m_script.log.Add("runCore");
        return m_script.coreFails ? nullptr : m_script.dependencies;
    }
    void shutdownCore(flapplication::FLApplicationCommonCoreBriskel& core) override {
        m_script.log.Add("shutdownCore");
        FLAppDelegateBriskel::shutdownCore(core);
    }
    std::shared_ptr<flapplication::FLApplicationObjectsBriskel> makeApplicationObjects(
        const flapplication::FLDependenciesCommonCoreBriskel& dependencies) override {
        m_script.log.Add("applicationObjects");
        auto objects = m_script.plainObjects ? std::make_shared<flapplication::FLApplicationObjectsBriskel>()
                                             : FLAppDelegateBriskel::makeApplicationObjects(dependencies);
        m_script.applicationObjects = objects;
        return objects;
    }
    void initializeUISessionFactories(
        const flapplication::FLDependenciesCommonCoreBriskel& dependencies,
        const std::shared_ptr<flapplication::FLApplicationObjectsBriskel>& applicationObjects,
        const std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl>& properties) override {
        m_script.log.Add("uiSessionFactories");
        if (m_script.plainObjects) return;
        FLAppDelegateBriskel::initializeUISessionFactories(dependencies, applicationObjects, properties);
    }
    std::shared_ptr<flplatform::FLUIMainFactoryBriskel> initializeUIMainFactory(
        const flapplication::FLDependenciesCommonCoreBriskel& dependencies,
        const std::shared_ptr<flapplication::FLApplicationObjectsBriskel>& applicationObjects,
        const std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl>& properties,
        std::function<void()> quitApplicationCallback) override {
        m_script.log.Add(std::string("mainUIFactory quitCallback:") +
                         (quitApplicationCallback ? "set" : "empty"));
        m_script.quitCallback = quitApplicationCallback;
        if (m_script.plainObjects) return nullptr;
        return FLAppDelegateBriskel::initializeUIMainFactory(dependencies, applicationObjects, properties,
                                                             std::move(quitApplicationCallback));
    }
    std::shared_ptr<flplatform::FLUIMainBriskel> createMainUI(
        const std::shared_ptr<flplatform::FLUIMainFactoryBriskel>& factory,
        const flapplication::FLApplicationObjectsBriskel& applicationObjects) override {
        m_script.log.Add("mainUI");
        return FLAppDelegateBriskel::createMainUI(factory, applicationObjects);
    }
    void teardownApplicationObjectsMembers(
        flapplication::FLApplicationObjectsBriskel& applicationObjects) override {
        m_script.log.Add("applicationObjects.teardown");
        FLAppDelegateBriskel::teardownApplicationObjectsMembers(applicationObjects);
    }

private:
    DelegateScript& m_script;
};

}  // namespace fltest
