#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/RemoteAccess/AuthenticationRAApiSetup.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::IInterProcessBase;
using flshared::AuthenticationRAApiSetup;
using fltest::FakeInterProcess;

const std::vector<uint8_t> kData = {0x10, 0x20, 0x30};

std::vector<uint8_t> Bytes(const flstd::ByteArrayWrapper& bytes) {
    return bytes.IsEmpty() ? std::vector<uint8_t>{}
                           : std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

flhelper::BCommand Answer(uint32_t status, bool flag) {
    flhelper::BCommand answer(121, 1);
    answer.AddParamUInt32(AuthenticationRAApiSetup::ParamStatus, status);
    answer.AddParam(AuthenticationRAApiSetup::ParamData, kData.data(), kData.size());
    answer.AddParamUInt8(AuthenticationRAApiSetup::ParamFlag, flag ? 1 : 0);
    return answer;
}

class AuthenticationRAApiSetupTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        // An edition whose rules use the remote-access API.
        flversion::SetEditionId(1);
        m_fake = std::make_shared<FakeInterProcess>();
    }

    std::shared_ptr<AuthenticationRAApiSetup> CreateSetup() {
        auto setup = AuthenticationRAApiSetup::Create(m_fake);
        EXPECT_NE(setup, nullptr);
        return setup;
    }

    std::shared_ptr<FakeInterProcess> m_fake;
};

TEST_F(AuthenticationRAApiSetupTest, NotMadeInEditionsWithoutTheRemoteAccessApi) {
    flversion::SetEditionId(10);
    EXPECT_EQ(AuthenticationRAApiSetup::Create(m_fake), nullptr);
    flversion::ResetEditionIdForTests();
    EXPECT_EQ(AuthenticationRAApiSetup::Create(m_fake), nullptr);
}

TEST_F(AuthenticationRAApiSetupTest, InitializeSendsTheRequestToTheService) {
    m_fake->SetMode(FakeInterProcess::Mode::Hold);
    const auto setup = CreateSetup();
    setup->Initialize();

    const auto sends = m_fake->Sends();
    ASSERT_EQ(sends.size(), 1u);
    const auto& request = sends[0].command;
    EXPECT_EQ(request.GetCommandType(), 121);
    EXPECT_EQ(request.GetCommandClass(), 1);
    // The class is the only parameter.
    EXPECT_EQ(request.GetParamIds(), std::vector<uint8_t>{flhelper::BCommand::ParamCommandClass});
    EXPECT_EQ(sends[0].destinationMask, 1u);
    EXPECT_EQ(sends[0].timeoutSeconds, 5u);
    EXPECT_FALSE(sends[0].onlyToInitialised);
    EXPECT_TRUE(sends[0].hasCallback);
    m_fake->ReleaseAll(IInterProcessBase::ResultTimedOut);
}

TEST_F(AuthenticationRAApiSetupTest, TheAnswerDecidesDataAndFlag) {
    flhelper::BCommand statusAsOneByte(121, 1);
    statusAsOneByte.AddParamUInt8(AuthenticationRAApiSetup::ParamStatus, 0);
    statusAsOneByte.AddParam(AuthenticationRAApiSetup::ParamData, kData.data(), kData.size());
    flhelper::BCommand noStatus(121, 1);
    noStatus.AddParam(AuthenticationRAApiSetup::ParamData, kData.data(), kData.size());
    flhelper::BCommand flagWithoutData(121, 1);
    flagWithoutData.AddParamUInt32(AuthenticationRAApiSetup::ParamStatus, 0);
    flagWithoutData.AddParamBool(AuthenticationRAApiSetup::ParamFlag, true);

    const struct {
        const char* what;
        flhelper::BCommand answer;
        uint8_t result;
        bool hasData;
        bool flag;
    } cases[] = {
        {"status 0, flag 1", Answer(0, true), IInterProcessBase::ResultAnswerReceived, true, true},
        {"status 0, flag 0", Answer(0, false), IInterProcessBase::ResultAnswerReceived, true, false},
        {"status 1", Answer(1, true), IInterProcessBase::ResultAnswerReceived, false, false},
        {"status not 32-bit", statusAsOneByte, IInterProcessBase::ResultAnswerReceived, false, false},
        {"no status", noStatus, IInterProcessBase::ResultAnswerReceived, false, false},
        {"flag without data", flagWithoutData, IInterProcessBase::ResultAnswerReceived, false, true},
        {"timed out", Answer(0, true), IInterProcessBase::ResultTimedOut, false, false},
        {"failed", Answer(0, true), IInterProcessBase::ResultFailed, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_fake->SetAnswer(c.answer, c.result);
        const auto setup = CreateSetup();
        setup->Initialize();
        EXPECT_EQ(setup->WaitHasData(), c.hasData);
        EXPECT_EQ(Bytes(setup->WaitForResult()), c.hasData ? kData : std::vector<uint8_t>{});
        EXPECT_EQ(setup->WaitForFlag(), c.flag);
    }
}

TEST_F(AuthenticationRAApiSetupTest, ResultCopiesAreTheCallersOwn) {
    m_fake->SetAnswer(Answer(0, true));
    const auto setup = CreateSetup();
    setup->Initialize();
    auto copy = setup->WaitForResult();
    ASSERT_EQ(copy.GetLength(), kData.size());
    copy.GetData()[0] = 0xFF;
    EXPECT_EQ(Bytes(setup->WaitForResult()), kData);
}

TEST_F(AuthenticationRAApiSetupTest, AnAnswerFromAnotherThreadWakesEveryWaiter) {
    m_fake->SetMode(FakeInterProcess::Mode::Hold);
    const auto setup = CreateSetup();
    setup->Initialize();

    std::atomic<int> finished{0};
    std::atomic<bool> hasData{false};
    std::atomic<bool> flag{false};
    std::thread dataWaiter([&] {
        hasData = setup->WaitHasData();
        ++finished;
    });
    std::thread flagWaiter([&] {
        flag = setup->WaitForFlag();
        ++finished;
    });
    // Nothing has answered, so no waiter can have returned.
    EXPECT_EQ(finished.load(), 0);

    std::thread answering([&] { EXPECT_TRUE(m_fake->ReleaseNext(Answer(0, true))); });
    answering.join();
    dataWaiter.join();
    flagWaiter.join();
    EXPECT_TRUE(hasData);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Bytes(setup->WaitForResult()), kData);
}

TEST_F(AuthenticationRAApiSetupTest, AServiceThatNeverAnswersEndsTheWaitAtTheSendsTimeOut) {
    m_fake->SetMode(FakeInterProcess::Mode::Hold);
    const auto setup = CreateSetup();
    setup->Initialize();
    std::atomic<bool> hasData{true};
    std::thread waiter([&] { hasData = setup->WaitHasData(); });
    // The channel's time-out of 5 s reports result 1.
    std::thread([&] { m_fake->ReleaseAll(IInterProcessBase::ResultTimedOut); }).join();
    waiter.join();
    EXPECT_FALSE(hasData);
}

TEST_F(AuthenticationRAApiSetupTest, WithNothingSentTheWaitsReturnAtOnceWithoutData) {
    const struct {
        const char* what;
        bool withObject;
        bool objectGone;
        bool refuses;
    } cases[] = {
        {"no inter-process object", false, false, false},
        {"inter-process object gone", true, true, false},
        {"command refused", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fake = std::make_shared<FakeInterProcess>();
        fake->SetAnswer(Answer(0, true));
        if (c.refuses) fake->SetMode(FakeInterProcess::Mode::Refuse);
        auto setup = AuthenticationRAApiSetup::Create(c.withObject ? std::weak_ptr<IInterProcessBase>(fake)
                                                                   : std::weak_ptr<IInterProcessBase>());
        ASSERT_NE(setup, nullptr);
        if (c.objectGone) fake.reset();
        setup->Initialize();
        EXPECT_FALSE(setup->WaitHasData());
        EXPECT_TRUE(Bytes(setup->WaitForResult()).empty());
        EXPECT_FALSE(setup->WaitForFlag());
    }
}

TEST_F(AuthenticationRAApiSetupTest, AnAnswerAfterTheObjectIsGoneIsDropped) {
    m_fake->SetMode(FakeInterProcess::Mode::Hold);
    auto setup = CreateSetup();
    setup->Initialize();
    std::weak_ptr<AuthenticationRAApiSetup> weak = setup;
    setup.reset();
    // The pending callback does not keep the object alive.
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(m_fake->ReleaseNext(Answer(0, true)));
}

TEST_F(AuthenticationRAApiSetupTest, ASecondRequestWaitsForItsOwnAnswer) {
    m_fake->SetMode(FakeInterProcess::Mode::Hold);
    const auto setup = CreateSetup();
    setup->Initialize();
    ASSERT_TRUE(m_fake->ReleaseNext(Answer(1, false)));
    ASSERT_FALSE(setup->WaitHasData());

    setup->Initialize();
    std::atomic<bool> hasData{false};
    std::thread waiter([&] { hasData = setup->WaitHasData(); });
    std::thread([&] { EXPECT_TRUE(m_fake->ReleaseNext(Answer(0, true))); }).join();
    waiter.join();
    EXPECT_TRUE(hasData);
    EXPECT_EQ(m_fake->Sends().size(), 2u);
}

}  // namespace
