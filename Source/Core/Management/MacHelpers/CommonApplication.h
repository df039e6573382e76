#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Management/MacHelpers/DistributedNotificationCenter.h"
#include "Core/Management/MacHelpers/FLDistributedNotificationHandler.h"
#include "Core/Management/MacHelpers/FLSignalHandler.h"

namespace flmachelpers {

// The start-up template of the product's programs. A subclass gives the five abstract steps and may
// replace the three hooks; `init` builds it and runs the set-up steps, `startup` the start steps.
class CommonApplication {
public:
    virtual ~CommonApplication();

    CommonApplication(const CommonApplication&) = delete;
    CommonApplication& operator=(const CommonApplication&) = delete;

    // Constructs the subclass and runs initializeBranding, the loggers (named by executableAbbreviation),
    // verifyPreconditions and selfSetup on it; empty when verifyPreconditions answers false.
    template <class Application, class... Arguments>
    static std::shared_ptr<Application> init(Arguments&&... arguments) {
        std::shared_ptr<Application> application(new Application(std::forward<Arguments>(arguments)...));
        if (!application->runInitSteps()) return nullptr;
        return application;
    }

    // Hooks.
    virtual void initializeBranding() {}
    virtual bool verifyPreconditions() { return true; }
    virtual void selfSetup() {}

    // Abstract steps.
    virtual std::wstring executableAbbreviation() = 0;
    virtual uint32_t determineEdition() = 0;
    virtual void logStartup() = 0;
    virtual void registerSignalHandler() = 0;
    virtual void registerForShutdownNotifications() = 0;

    // prepareForStartup, then true.
    bool startup();
    // The default crash-reporter text, the edition id, then logStartup, registerSignalHandler and
    // registerForShutdownNotifications.
    void prepareForStartup();
    // Switches the crash-reporter text to its shutdown form.
    void shutdown();

    // Adds a handler running the block on the main loop for each arrival of the signal; false when the
    // signal cannot be handled.
    bool addSignalHandlerWithSignal(int signalNumber, FLSignalHandler::Block block);
    // Adds an observer of the distributed notification, delivering at once.
    void addNotificationHandlerWithName(const std::string& name,
                                        DistributedNotificationCenter::Callback block);

    const std::vector<std::shared_ptr<FLSignalHandler>>& signalHandler() const { return m_signalHandler; }
    const std::vector<std::shared_ptr<FLDistributedNotificationHandler>>& notificationHandler() const {
        return m_notificationHandler;
    }

    // The program's version from the build: its numbers, extra text and source-control hash; all empty
    // when the version text does not parse.
    static flversion::BuildVersion buildVersion();

protected:
    CommonApplication() = default;

private:
    bool runInitSteps();

    std::vector<std::shared_ptr<FLSignalHandler>> m_signalHandler;
    std::vector<std::shared_ptr<FLDistributedNotificationHandler>> m_notificationHandler;
};

}  // namespace flmachelpers
