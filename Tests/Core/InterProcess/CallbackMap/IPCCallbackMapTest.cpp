#include <gtest/gtest.h>

#include <boost/system/error_code.hpp>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/InterProcess/CallbackMap/IPCCallbackMap.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flinterprocessbase::IPCCallbackMap;

struct Call {
    uint32_t tag = 0;
    boost::system::error_code error;
    BCommand answer;
};

class IPCCallbackMapTest : public fltest::CoreRuntime {
protected:
    IPCCallbackMap::Callback Recorder(uint32_t tag) {
        return [this, tag](const boost::system::error_code& error, const BCommand& answer) {
            calls.push_back({tag, error, answer});
        };
    }
    std::vector<Call> calls;
};

TEST_F(IPCCallbackMapTest, IdsStartAtOneAndEachCallbackRunsOnce) {
    IPCCallbackMap map;
    EXPECT_EQ(map.Register(Recorder(1)), 1u);
    EXPECT_EQ(map.Register(Recorder(2)), 2u);

    BCommand answer(9);
    map.Invoke(2, {}, answer);
    map.Invoke(2, {}, answer);
    map.Invoke(7, {}, answer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, 2u);
    EXPECT_EQ(calls[0].answer, answer);
    EXPECT_EQ(map.PendingCount(), 1u);
}

TEST_F(IPCCallbackMapTest, AnswerMessageRoundTrip) {
    IPCCallbackMap map;
    const uint32_t okId = map.Register(Recorder(1));
    const uint32_t failedId = map.Register(Recorder(2));

    BCommand inner(33);
    inner.AddParamUInt32(1, 5);
    const BCommand ok = IPCCallbackMap::MakeSendCommand(okId, {}, inner.Serialize());
    EXPECT_EQ(ok.GetCommandType(), 71);
    EXPECT_EQ(ok.GetCommandClass(), 1);
    EXPECT_EQ(ok.GetParamUInt32(1).second, 5u);
    EXPECT_EQ(ok.GetParamUInt32(2).second, okId);
    EXPECT_EQ(ok.GetParamUInt32(3).second, 0u);
    EXPECT_FALSE(ok.HasParam(4));
    EXPECT_TRUE(ok.HasParam(5));

    const boost::system::error_code failure(6, flrcmd::GetRCommandErrorCategory());
    const BCommand failed = IPCCallbackMap::MakeSendCommand(failedId, failure, {});
    EXPECT_EQ(failed.GetParamNarrowString(4).second, "RCommand");
    EXPECT_FALSE(failed.HasParam(5));

    map.HandleSendCallback(failed);
    map.HandleSendCallback(ok);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, 2u);
    EXPECT_EQ(calls[0].error, failure);
    EXPECT_EQ(calls[0].answer, BCommand());
    EXPECT_EQ(calls[1].tag, 1u);
    EXPECT_FALSE(calls[1].error);
    EXPECT_EQ(calls[1].answer.GetCommandType(), 33);
    EXPECT_EQ(calls[1].answer.GetParamUInt32(1).second, 5u);
}

TEST_F(IPCCallbackMapTest, UnreadableAnswersLeaveTheCallbackWaiting) {
    fltest::LogCapture log;
    IPCCallbackMap map;
    const uint32_t id = map.Register(Recorder(1));

    BCommand badInner = IPCCallbackMap::MakeSendCommand(id, {}, {});
    const uint8_t garbage[] = {1, 9};
    badInner.AddParam(5, garbage, sizeof garbage);
    map.HandleSendCallback(badInner);
    EXPECT_TRUE(log.Contains(300, L"IPCCallbackMap::HandleSendCallback(): Could not deserialize innerBcmd"));

    BCommand unknownCategory = IPCCallbackMap::MakeSendCommand(id, {}, {});
    unknownCategory.AddParamUInt32(3, 4);
    unknownCategory.AddParamNarrowString(4, "NoSuchCategory");
    map.HandleSendCallback(unknownCategory);
    EXPECT_TRUE(
        log.Contains(300, L"IPCCallbackMap::HandleSendCallback(): Caught CategoryParseError-Exception."));

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(map.PendingCount(), 1u);
}

TEST_F(IPCCallbackMapTest, CancelAllFailsEveryPendingCallbackInIdOrder) {
    IPCCallbackMap map;
    map.CancelAll();
    EXPECT_TRUE(calls.empty());

    map.Register(Recorder(1));
    // A callback that registers another while the cancellation runs: the new one stays pending.
    map.Register([&](const boost::system::error_code& error, const BCommand& answer) {
        calls.push_back({2, error, answer});
        map.Register(Recorder(3));
    });
    map.CancelAll();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, 1u);
    EXPECT_EQ(calls[1].tag, 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.error.value(), 16);
        EXPECT_STREQ(call.error.category().name(), "ManagedDevice");
        EXPECT_EQ(call.error.message(), "IPC not available");
        EXPECT_EQ(call.answer, BCommand());
    }
    EXPECT_EQ(map.PendingCount(), 1u);
}

}  // namespace
