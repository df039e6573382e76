#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourMandatoryOneShot.h"
#include "Core/Management/ClientBase/Callbacks/CallbackWrapper.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientbase::IDispatcher;
using Wrapper = flclientbase::CallbackWrapper<flclientbase::CallbackWrapperBehaviour::MandatoryOneShot, int>;

// Keeps the posted calls until the test runs them.
class RecordingDispatcher : public IDispatcher {
public:
    void Post(Call call) override { posted.push_back(std::move(call)); }
    void Dispatch(Call call) override { posted.push_back(std::move(call)); }
    bool IsCurrentThread() override { return false; }

    void RunAll() {
        auto calls = std::move(posted);
        posted.clear();
        for (auto& call : calls) call();
    }

    std::vector<Call> posted;
};

class CallbackWrapperTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_log = std::make_unique<fltest::LogCapture>();
    }

    std::shared_ptr<Wrapper> Make(const std::wstring& context = L"X") {
        return Wrapper::Factory(
            dispatcher, trackee, [this](int value) { received.push_back(value); }, context);
    }

    const fltest::LogCapture& Log() const { return *m_log; }

    std::shared_ptr<RecordingDispatcher> dispatcher = std::make_shared<RecordingDispatcher>();
    std::shared_ptr<int> trackee = std::make_shared<int>(0);
    std::vector<int> received;

private:
    std::unique_ptr<fltest::LogCapture> m_log;
};

constexpr const wchar_t* kCall = L"CallbackWrapperBehaviour::Default::Call: [Context: X]";
constexpr const wchar_t* kDestructor =
    L"CallbackWrapperBehaviour::MandatoryOneShot::OnDestructor: [Context: X]";

TEST_F(CallbackWrapperTest, DeliversOnceThroughTheDispatcherWithTheArguments) {
    auto wrapper = Make();
    (*wrapper)(7);
    ASSERT_EQ(dispatcher->posted.size(), 1u);
    EXPECT_TRUE(received.empty()) << "delivered only by the dispatcher";
    EXPECT_FALSE(wrapper->HasCallback());
    dispatcher->RunAll();
    EXPECT_EQ(received, std::vector<int>{7});

    (*wrapper)(8);
    EXPECT_TRUE(dispatcher->posted.empty());
    EXPECT_TRUE(Log().Contains(LogLevelError, std::wstring(kCall) + L" cb is null"));

    wrapper.reset();
    EXPECT_EQ(Log().Count(L"MandatoryOneShot::OnDestructor"), 0u) << "silent after a delivered call";
}

TEST_F(CallbackWrapperTest, GoneTrackeeResetsTheCallbackThenSaysItIsAlreadyReset) {
    auto wrapper = Make();
    trackee.reset();
    (*wrapper)(1);
    EXPECT_TRUE(
        Log().Contains(LogLevelVerbose, std::wstring(kCall) + L" trackee expired, resetting callback"));
    EXPECT_FALSE(wrapper->HasCallback());
    (*wrapper)(2);
    EXPECT_TRUE(
        Log().Contains(LogLevelVerbose, std::wstring(kCall) + L" trackee expired, callback already reset"));
    EXPECT_TRUE(dispatcher->posted.empty());

    wrapper.reset();
    EXPECT_EQ(Log().Count(L"MandatoryOneShot::OnDestructor"), 0u) << "a reset callback is no unanswered one";
}

TEST_F(CallbackWrapperTest, GoneDispatcherKeepsTheCallbackForALaterCall) {
    std::weak_ptr<IDispatcher> noDispatcher;
    auto wrapper = Wrapper::Factory(
        noDispatcher, trackee, [this](int value) { received.push_back(value); }, L"X");
    (*wrapper)(3);
    EXPECT_TRUE(Log().Contains(LogLevelError, std::wstring(kCall) + L" dispatcher is null"));
    EXPECT_TRUE(wrapper->HasCallback());
    EXPECT_TRUE(received.empty());
}

TEST_F(CallbackWrapperTest, DestroyedUncalledReportsByWhetherTheTrackeeLives) {
    struct Case {
        const char* name;
        bool trackeeAlive;
        int level;
        const wchar_t* text;
    };
    for (const Case& c :
         {Case{"alive", true, LogLevelWarning, L" callback was not called and trackee still exists"},
          Case{"gone", false, LogLevelInfo, L" trackee expired, callback was not called"}}) {
        SCOPED_TRACE(c.name);
        trackee = std::make_shared<int>(0);
        auto wrapper = Make();
        if (!c.trackeeAlive) trackee.reset();
        wrapper.reset();
        EXPECT_TRUE(Log().Contains(c.level, std::wstring(kDestructor) + c.text));
        EXPECT_TRUE(received.empty()) << "never run from the destructor";
    }
}

TEST_F(CallbackWrapperTest, FactoryRefusesAnEmptyCallback) {
    auto wrapper = Wrapper::Factory(dispatcher, trackee, nullptr, L"X");
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_TRUE(Log().Contains(LogLevelError, L"CallbackWrapper::Factory: [Context: X] Invalid Parameters"));
}

TEST_F(CallbackWrapperTest, PostedCallHoldsNeitherTrackeeNorWrapper) {
    auto wrapper = Make();
    std::weak_ptr<Wrapper> weakWrapper = wrapper;
    std::weak_ptr<int> weakTrackee = trackee;
    (*wrapper)(5);
    wrapper.reset();
    trackee.reset();
    EXPECT_TRUE(weakTrackee.expired());
    EXPECT_TRUE(weakWrapper.expired());
    dispatcher->RunAll();
    EXPECT_EQ(received, std::vector<int>{5}) << "a call handed over still runs";
}

}  // namespace
