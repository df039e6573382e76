#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Platform/AppKit/HeadlessApplication.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::HeadlessApplication;
using flplatform::HeadlessWindow;
using flplatform::MainLoop;
using flplatform::TerminateReply;

// Logs each call and answers should-terminate from a script (Now once the script is used up).
class ScriptedDelegate : public flplatform::ApplicationDelegate {
public:
    explicit ScriptedDelegate(fltest::CallLog& log) : m_log(log) {}

    std::function<void()> onWillFinishLaunching;
    std::vector<TerminateReply> replies;

    void applicationWillFinishLaunching() override {
        m_log.Add("willFinishLaunching");
        if (onWillFinishLaunching) onWillFinishLaunching();
    }
    void applicationDidFinishLaunching() override { m_log.Add("didFinishLaunching"); }
    TerminateReply applicationShouldTerminate() override {
        m_log.Add(std::string("shouldTerminate running=") +
                  (HeadlessApplication::Shared().isRunning() ? "1" : "0"));
        if (replies.empty()) return TerminateReply::TerminateNow;
        const auto reply = replies.front();
        replies.erase(replies.begin());
        return reply;
    }
    void applicationWillTerminate() override { m_log.Add("willTerminate"); }

private:
    fltest::CallLog& m_log;
};

class HeadlessApplicationTest : public fltest::CoreRuntime {
protected:
    HeadlessApplication& App() { return HeadlessApplication::Shared(); }
    fltest::CallLog log;
};

TEST_F(HeadlessApplicationTest, RunLaunchesRunsTheLoopAndEndsWhenTerminateIsGranted) {
    auto delegate = std::make_shared<ScriptedDelegate>(log);
    delegate->replies = {TerminateReply::TerminateCancel};
    // The first request is cancelled and the loop goes on; the second is granted.
    MainLoop::Main().Post([this] {
        log.Add(std::string("loop running=") + (App().isRunning() ? "1" : "0"));
        App().terminate();
        log.Add(std::string("after cancel running=") + (App().isRunning() ? "1" : "0"));
        MainLoop::Main().Post([this] { App().terminate(); });
    });

    EXPECT_EQ(0, App().Run(delegate));

    EXPECT_EQ((std::vector<std::string>{"willFinishLaunching", "didFinishLaunching", "loop running=1",
                                        "shouldTerminate running=1", "after cancel running=1",
                                        "shouldTerminate running=1", "willTerminate"}),
              log.Entries());
    EXPECT_FALSE(App().isRunning());
    EXPECT_EQ(nullptr, App().delegate());
}

TEST_F(HeadlessApplicationTest, TerminateDuringLaunchAsksAtOnceAndNowSkipsTheLoop) {
    auto delegate = std::make_shared<ScriptedDelegate>(log);
    delegate->onWillFinishLaunching = [this] { App().terminate(); };
    // Would keep the loop busy for ever if the loop ran.
    MainLoop::Main().Post([this] { log.Add("loop call"); });

    EXPECT_EQ(0, App().Run(delegate));

    EXPECT_EQ((std::vector<std::string>{"willFinishLaunching", "shouldTerminate running=0", "willTerminate"}),
              log.Entries());
    EXPECT_EQ(1u, MainLoop::Main().PendingCount());
}

TEST_F(HeadlessApplicationTest, CancelDuringLaunchGoesOnLaunching) {
    auto delegate = std::make_shared<ScriptedDelegate>(log);
    delegate->replies = {TerminateReply::TerminateCancel};
    delegate->onWillFinishLaunching = [this] { App().terminate(); };
    App().FinishLaunching(delegate);
    EXPECT_FALSE(App().isRunning());
    App().MarkRunning();
    EXPECT_TRUE(App().isRunning());

    EXPECT_EQ(
        (std::vector<std::string>{"willFinishLaunching", "shouldTerminate running=0", "didFinishLaunching"}),
        log.Entries());
}

TEST_F(HeadlessApplicationTest, AGrantedRunIgnoresLaterRequests) {
    auto delegate = std::make_shared<ScriptedDelegate>(log);
    App().FinishLaunching(delegate);
    App().MarkRunning();
    App().terminate();
    App().terminate();
    EXPECT_EQ(1, static_cast<int>(log.Only({"willTerminate"}).size()));
    EXPECT_EQ(1, static_cast<int>(log.Only({"shouldTerminate running=1"}).size()));
    EXPECT_TRUE(App().isTerminated());
    EXPECT_FALSE(App().isRunning());
}

TEST_F(HeadlessApplicationTest, AThrowingLaunchLetsGoOfTheDelegate) {
    auto delegate = std::make_shared<ScriptedDelegate>(log);
    delegate->onWillFinishLaunching = [] { throw std::logic_error("nn_checked nullable is null"); };
    std::weak_ptr<ScriptedDelegate> weak = delegate;
    EXPECT_THROW(App().Run(std::move(delegate)), std::logic_error);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(App().isRunning());
}

TEST_F(HeadlessApplicationTest, WindowRegistryKeepsWindowsAndTheirVisibleSheets) {
    auto window = std::make_shared<HeadlessWindow>("main");
    auto sheet = std::make_shared<HeadlessWindow>("sheet");
    auto other = std::make_shared<HeadlessWindow>("other");
    App().addWindow(window);
    App().addWindow(window);
    App().addWindow(other);
    ASSERT_EQ(2u, App().windows().size());

    window->beginSheet(sheet);
    window->beginSheet(sheet);
    ASSERT_EQ(1u, window->sheets().size());
    EXPECT_TRUE(sheet->isVisible());

    sheet->orderOut();
    EXPECT_TRUE(window->sheets().empty());
    EXPECT_TRUE(other->sheets().empty());

    App().removeWindow(other);
    ASSERT_EQ(1u, App().windows().size());
    EXPECT_EQ("main", App().windows().front()->title());
}

}  // namespace
