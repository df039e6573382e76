#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "Core/Helper/RouterCommand/CRCmdAck.h"

namespace {

using flhelper::CRCmdAck;
using flhelper::RCmdAckContent;
using flrcmd::AckResult;

// Records every call of an acknowledgement's callback with a copy of the content it saw, and where that
// content lives.
struct Calls {
    std::vector<RCmdAckContent> contents;
    std::vector<const RCmdAckContent*> addresses;

    CRCmdAck::Callback Callback() {
        return [this](const RCmdAckContent& content) {
            contents.push_back(content);
            addresses.push_back(&content);
        };
    }
};

flstd::ByteArrayWrapper Bytes(std::vector<uint8_t> bytes) { return {bytes.data(), bytes.size()}; }

TEST(CRCmdAckTest, NewAcknowledgementSaysNotHandled) {
    Calls calls;
    auto ack = CRCmdAck::Create(calls.Callback());
    EXPECT_EQ(ack->GetContent().Result, AckResult::NotHandled);
    EXPECT_TRUE(ack->GetContent().AnswerData.IsEmpty());
    EXPECT_EQ(ack->shared_from_this(), ack);
}

TEST(CRCmdAckTest, DroppedWithoutHandlerReportsNotHandledOnce) {
    Calls calls;
    CRCmdAck::Create(calls.Callback()).reset();
    ASSERT_EQ(calls.contents.size(), 1u);
    EXPECT_EQ(calls.contents[0].Result, AckResult::NotHandled);
    EXPECT_TRUE(calls.contents[0].AnswerData.IsEmpty());
}

TEST(CRCmdAckTest, DroppedAfterAHandlerChangedTheContentReportsThatContent) {
    Calls calls;
    auto ack = CRCmdAck::Create(calls.Callback());
    ack->GetContent().Result = AckResult::Success;
    ack.reset();
    ASSERT_EQ(calls.contents.size(), 1u);
    EXPECT_EQ(calls.contents[0].Result, AckResult::Success);
}

TEST(CRCmdAckTest, SetResultCompletesAtOnceAndOnlyOnce) {
    Calls calls;
    auto ack = CRCmdAck::Create(calls.Callback());
    ack->SetResult(Bytes({1, 2, 3}), AckResult::Success);
    ASSERT_EQ(calls.contents.size(), 1u);
    EXPECT_EQ(calls.contents[0].Result, AckResult::Success);
    EXPECT_EQ(calls.contents[0].AnswerData, Bytes({1, 2, 3}));

    // A second answer is stored but reported to nobody, and destruction adds nothing.
    ack->SetResult(Bytes({4}), AckResult::NoRoute);
    ack.reset();
    EXPECT_EQ(calls.contents.size(), 1u);
}

TEST(CRCmdAckTest, StaticSetResultIgnoresAMissingAcknowledgement) {
    EXPECT_NO_THROW(CRCmdAck::SetResult(nullptr, Bytes({1}), AckResult::Success));
    Calls calls;
    auto ack = CRCmdAck::Create(calls.Callback());
    CRCmdAck::SetResult(ack, {}, AckResult::NoRoute);
    ASSERT_EQ(calls.contents.size(), 1u);
    EXPECT_EQ(calls.contents[0].Result, AckResult::NoRoute);
}

TEST(CRCmdAckTest, EmptyCallbackIsAllowed) {
    auto ack = CRCmdAck::Create(nullptr);
    EXPECT_NO_THROW(ack->SetResult({}, AckResult::Success));
    EXPECT_NO_THROW(ack.reset());
}

TEST(CRCmdAckTest, ChildCompletesItsParentWithTheSharedContent) {
    Calls parentCalls;
    Calls childCalls;
    std::vector<char> order;
    auto parent = CRCmdAck::Create([&](const RCmdAckContent& content) {
        order.push_back('p');
        parentCalls.Callback()(content);
    });
    auto child = CRCmdAck::CreateWithContent(parent, [&](const RCmdAckContent& content) {
        order.push_back('c');
        childCalls.Callback()(content);
    });
    EXPECT_EQ(&child->GetContent(), &parent->GetContent());

    child->SetResult(Bytes({9, 8}), AckResult::Success);
    ASSERT_EQ(childCalls.contents.size(), 1u);
    ASSERT_EQ(parentCalls.contents.size(), 1u);
    EXPECT_EQ(order, (std::vector<char>{'c', 'p'}));
    EXPECT_EQ(childCalls.addresses[0], parentCalls.addresses[0]);
    for (const auto& content : {childCalls.contents[0], parentCalls.contents[0]}) {
        EXPECT_EQ(content.Result, AckResult::Success);
        EXPECT_EQ(content.AnswerData, Bytes({9, 8}));
    }

    // Neither reports again when released.
    child.reset();
    parent.reset();
    EXPECT_EQ(childCalls.contents.size(), 1u);
    EXPECT_EQ(parentCalls.contents.size(), 1u);
}

TEST(CRCmdAckTest, ChildKeepsItsParentAliveAndDroppingItCompletesBoth) {
    Calls parentCalls;
    Calls childCalls;
    auto parent = CRCmdAck::Create(parentCalls.Callback());
    auto child = CRCmdAck::CreateWithContent(parent, childCalls.Callback());
    std::weak_ptr<CRCmdAck> weakParent = parent;
    parent.reset();
    EXPECT_FALSE(weakParent.expired());
    EXPECT_TRUE(parentCalls.contents.empty());

    child.reset();
    EXPECT_TRUE(weakParent.expired());
    ASSERT_EQ(childCalls.contents.size(), 1u);
    ASSERT_EQ(parentCalls.contents.size(), 1u);
    EXPECT_EQ(parentCalls.contents[0].Result, AckResult::NotHandled);
}

TEST(CRCmdAckTest, ChainOfThreeCompletesInnermostFirst) {
    std::vector<int> order;
    auto root = CRCmdAck::Create([&](const RCmdAckContent&) { order.push_back(0); });
    auto middle = CRCmdAck::CreateWithContent(root, [&](const RCmdAckContent&) { order.push_back(1); });
    auto inner = CRCmdAck::CreateWithContent(middle, [&](const RCmdAckContent&) { order.push_back(2); });
    inner->SetResult({}, AckResult::Success);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST(CRCmdAckTest, CreateWithContentOnAnExpiredParentThrows) {
    std::weak_ptr<CRCmdAck> expired;
    {
        auto parent = CRCmdAck::Create(nullptr);
        expired = parent;
    }
    EXPECT_THROW(CRCmdAck::CreateWithContent(expired, nullptr), std::bad_weak_ptr);
    EXPECT_THROW(CRCmdAck::CreateWithContent(std::shared_ptr<CRCmdAck>(), nullptr), std::bad_weak_ptr);
}

TEST(CRCmdAckTest, ConcurrentCompletionsCallTheCallbackOnce) {
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> calls{0};
        auto ack = CRCmdAck::Create([&](const RCmdAckContent&) { ++calls; });
        // Each thread completes through a child of its own, so the contents are not written concurrently;
        // only the parent's completion is contended.
        std::vector<std::shared_ptr<CRCmdAck>> children;
        for (int i = 0; i < 4; ++i) {
            children.push_back(CRCmdAck::CreateWithContent(ack, [](const RCmdAckContent&) {}));
        }
        std::vector<std::thread> threads;
        for (auto& child : children) threads.emplace_back([&child] { child.reset(); });
        for (auto& thread : threads) thread.join();
        ack.reset();
        EXPECT_EQ(calls.load(), 1) << round;
    }
}

}  // namespace
