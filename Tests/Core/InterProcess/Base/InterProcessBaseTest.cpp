#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::IInterProcessBase;
using flinterprocessbase::InterProcessHolder;
using fltest::FakeInterProcess;

class InterProcessBaseTest : public fltest::CoreRuntime {};

TEST_F(InterProcessBaseTest, HolderIsEmptyUntilSetAndHandsOutCopiesThatOutliveAReset) {
    EXPECT_EQ(InterProcessHolder::Get(), nullptr);

    auto fake = std::make_shared<FakeInterProcess>();
    InterProcessHolder::Set(fake);
    std::shared_ptr<IInterProcessBase> copy = InterProcessHolder::Get();
    EXPECT_EQ(copy, fake);

    InterProcessHolder::ResetForTests();
    EXPECT_EQ(InterProcessHolder::Get(), nullptr);
    // The copy taken before keeps the object alive.
    fake.reset();
    flhelper::BCommand command(7);
    EXPECT_NE(copy->SendCommand(command, 1, {}, 5, false), 0u);
}

TEST_F(InterProcessBaseTest, HolderSetWithEmptyPointerRemovesTheObject) {
    InterProcessHolder::Set(std::make_shared<FakeInterProcess>());
    InterProcessHolder::Set(nullptr);
    EXPECT_EQ(InterProcessHolder::Get(), nullptr);
}

// The fixture empties the holder, so nothing set by one test reaches the next (run in one process here).
TEST_F(InterProcessBaseTest, FixtureEmptiesTheHolder) {
    InterProcessHolder::Set(std::make_shared<FakeInterProcess>());
    TearDown();
    SetUp();
    EXPECT_EQ(InterProcessHolder::Get(), nullptr);
}

TEST_F(InterProcessBaseTest, FakeRecordsSendsAndAnswersAtOnce) {
    FakeInterProcess fake;
    flhelper::BCommand answer(9);
    answer.AddParamUInt32(2, 0);
    fake.SetAnswer(answer);

    std::vector<uint8_t> results;
    std::vector<flhelper::BCommand> answers;
    flhelper::BCommand command(121, 1);
    const uint32_t first = fake.SendCommand(
        command, 1,
        [&](const flhelper::BCommand& reply, uint8_t result) {
            answers.push_back(reply);
            results.push_back(result);
        },
        5, false);
    flhelper::BCommand other(3);
    const uint32_t second = fake.SendCommand(other, 2, {}, 0, true);

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], IInterProcessBase::ResultAnswerReceived);
    EXPECT_EQ(answers[0], answer);

    const auto sends = fake.Sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].command, command);
    EXPECT_EQ(sends[0].destinationMask, 1u);
    EXPECT_EQ(sends[0].timeoutSeconds, 5u);
    EXPECT_FALSE(sends[0].onlyToInitialised);
    EXPECT_TRUE(sends[0].hasCallback);
    EXPECT_EQ(sends[0].commandId, first);
    EXPECT_EQ(sends[1].destinationMask, 2u);
    EXPECT_TRUE(sends[1].onlyToInitialised);
    EXPECT_FALSE(sends[1].hasCallback);
}

TEST_F(InterProcessBaseTest, FakeHoldsUntilReleasedFromAnotherThreadAndCanRefuse) {
    FakeInterProcess fake;
    fake.SetMode(FakeInterProcess::Mode::Hold);
    std::vector<uint8_t> results;
    flhelper::BCommand command(1);
    auto record = [&](const flhelper::BCommand&, uint8_t result) { results.push_back(result); };
    fake.SendCommand(command, 1, record, 5, false);
    fake.SendCommand(command, 1, record, 5, false);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(fake.HeldCount(), 2u);

    std::thread([&] {
        EXPECT_TRUE(fake.ReleaseNext(flhelper::BCommand(), IInterProcessBase::ResultTimedOut));
    }).join();
    fake.ReleaseAll(IInterProcessBase::ResultFailed);
    EXPECT_EQ(results,
              (std::vector<uint8_t>{IInterProcessBase::ResultTimedOut, IInterProcessBase::ResultFailed}));
    EXPECT_FALSE(fake.ReleaseNext());

    fake.SetMode(FakeInterProcess::Mode::Refuse);
    EXPECT_EQ(fake.SendCommand(command, 1, record, 5, false), 0u);
    EXPECT_EQ(fake.HeldCount(), 0u);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(fake.Sends().size(), 3u);
}

}  // namespace
