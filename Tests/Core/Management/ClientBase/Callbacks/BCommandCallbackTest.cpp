#include <gtest/gtest.h>

#include <optional>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/ClientBase/Callbacks/BCommandCallback.h"

namespace {

using flclientbase::BCommandCallback;
using Result = BCommandCallback::CallbackResult;

struct Seen {
    int calls = 0;
    uint8_t type = 0;
    size_t params = 0;
    std::optional<Result> result;
};

BCommandCallback Recording(Seen& seen) {
    return BCommandCallback(
        [&seen](const flhelper::BCommand& command, Result result) {
            ++seen.calls;
            seen.type = command.GetCommandType();
            seen.params = command.GetParamCount();
            seen.result = result;
        },
        4);
}

TEST(BCommandCallbackTest, EachOutcomePassesItsCommandAndResult) {
    flhelper::BCommand reply(42);
    reply.AddParamUInt32(1, 7);
    struct Case {
        const char* name;
        void (*deliver)(BCommandCallback&, const flhelper::BCommand&);
        uint8_t type;
        size_t params;
        Result result;
        uint8_t value;
    };
    const Case cases[] = {
        {"timeout", [](BCommandCallback& c, const flhelper::BCommand&) { c.OnTimeout(); }, 0, 0,
         Result::Timeout, 1},
        {"failure", [](BCommandCallback& c, const flhelper::BCommand&) { c.OnFailure(); }, 0, 0,
         Result::Failed, 2},
        {"reply", [](BCommandCallback& c, const flhelper::BCommand& r) { c.OnReply(r); }, 42, 1,
         Result::Received, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        BCommandCallback callback = Recording(seen);
        c.deliver(callback, reply);
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.type, c.type);
        EXPECT_EQ(seen.params, c.params);
        ASSERT_TRUE(seen.result.has_value());
        EXPECT_EQ(*seen.result, c.result);
        EXPECT_EQ(static_cast<uint8_t>(*seen.result), c.value);
        EXPECT_EQ(callback.GetProcessTypes(), 4);
    }
}

TEST(BCommandCallbackTest, EmptyFunctionDoesNothing) {
    BCommandCallback callback(nullptr, 0);
    callback.OnTimeout();
    callback.OnFailure();
    callback.OnReply(flhelper::BCommand(3));
    EXPECT_EQ(callback.GetProcessTypes(), 0);
}

}  // namespace
