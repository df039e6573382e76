#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/CRCmdAck.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/SecureNetwork/LoopbackInterProcess.h"
#include "Core/InterProcess/SecureNetwork/NetworkCallbackHandle.h"
#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"
#include "Core/SecureNetwork/Interface/Context.h"
#include "Core/SecureNetwork/Interface/SecureNetworkContextKeys.h"
#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flinterprocessbase::SecureNetwork;
using fltest::FakeSecureNetworkIpcAdapter;
using Completion = flsecurenetwork::ISecureNetwork::SendCompletion;

// What one send's completion was called with.
struct Outcome {
    int calls = 0;
    boost::system::error_code error;
    flhelper::BCommand answer;
};

Completion Recording(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](const boost::system::error_code& error, const flhelper::BCommand& answer) {
        ++outcome->calls;
        outcome->error = error;
        outcome->answer = answer;
    };
}

flhelper::BCommand SampleCommand(uint8_t commandClass = 20, uint32_t value = 4711) {
    flhelper::BCommand command(3, commandClass);
    command.AddParamUInt32(1, value);
    return command;
}

constexpr uint32_t kOwnClientId = 1234;

flstd::ByteArrayWrapper Bytes(const std::vector<uint8_t>& bytes) {
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

class SecureNetworkTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_ipc = std::make_shared<fltest::LoopbackInterProcess>();
        m_ipc->adapter.SetClientId(fltest::LoopbackInterProcess::UserInterface, kOwnClientId);
        flinterprocessbase::InterProcessHolder::Set(m_ipc);
        m_router = fltest::SecureNetworkCommandRouter::Create(m_ipc);
        m_network = SecureNetwork::GetInstance();
    }
    void TearDown() override {
        m_network.reset();
        m_router.reset();
        flinterprocessbase::InterProcessHolder::Set(nullptr);
        m_ipc.reset();
        CoreRuntime::TearDown();
    }

    FakeSecureNetworkIpcAdapter& Adapter() { return m_ipc->adapter; }

    // The commands of the type sent to the network side so far.
    std::vector<flhelper::BCommand> SentOfType(uint8_t type) const {
        std::vector<flhelper::BCommand> found;
        for (const auto& send : m_ipc->Sends()) {
            if (send.command.GetCommandClass() == 1 && send.command.GetCommandType() == type) {
                EXPECT_EQ(SecureNetwork::NetworkSideMask, send.destinationMask);
                EXPECT_FALSE(send.hasCallback);
                found.push_back(send.command);
            }
        }
        return found;
    }

    std::shared_ptr<fltest::LoopbackInterProcess> m_ipc;
    std::shared_ptr<fltest::SecureNetworkCommandRouter> m_router;
    std::shared_ptr<SecureNetwork> m_network;
};

TEST_F(SecureNetworkTest, OneInstanceWhileHeldAndAFreshOneAfterwards) {
    EXPECT_EQ(m_network, SecureNetwork::GetInstance());
    EXPECT_EQ(m_network, SecureNetwork::GetExistingInstance());
    m_network->SendBCommand(7, SampleCommand(), {});
    ASSERT_EQ(1u, m_network->PendingAcknowledgementCount());

    const SecureNetwork* old = m_network.get();
    m_network.reset();
    EXPECT_EQ(nullptr, SecureNetwork::GetExistingInstance()) << "the lookup never makes an instance";
    EXPECT_EQ(nullptr, SecureNetwork::GetExistingInstance());

    const auto fresh = SecureNetwork::GetInstance();
    EXPECT_NE(nullptr, fresh);
    EXPECT_EQ(0u, fresh->PendingAcknowledgementCount());
    EXPECT_EQ(0u, fresh->RegistrationCount());
    EXPECT_EQ(nullptr, fresh->GetTransport());
    static_cast<void>(old);
}

TEST_F(SecureNetworkTest, SendsAreNumberedFromZeroAndCarryTheirPayload) {
    const flhelper::BCommand command = SampleCommand();
    m_network->SendBCommand(7, command, {});
    m_network->SendPayload(8, 1, Bytes({0xAA, 0xBB}), {});
    m_network->SendBCommand(9, command, {});

    const auto packets = Adapter().Packets();
    ASSERT_EQ(3u, packets.size());
    for (uint32_t index = 0; index < packets.size(); ++index) {
        EXPECT_EQ(index, packets[index].acknowledgementId);
        EXPECT_FALSE(packets[index].timeoutMilliseconds.has_value()) << "no context, no time-out";
    }
    EXPECT_EQ(7u, packets[0].targetId);
    EXPECT_EQ(2u, packets[0].payloadType);
    EXPECT_EQ(command.Serialize(), packets[0].payload);
    EXPECT_EQ(8u, packets[1].targetId);
    EXPECT_EQ(1u, packets[1].payloadType);
    EXPECT_EQ(Bytes({0xAA, 0xBB}), packets[1].payload);

    // The payload type travels as four little-endian bytes.
    const auto sent = SentOfType(SecureNetwork::TypeSend);
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(Bytes({2, 0, 0, 0}), sent[0].GetParam(4));
}

TEST_F(SecureNetworkTest, AContextTimeOutBecomesWholeMilliseconds) {
    struct Case {
        boost::posix_time::time_duration timeout;
        uint64_t milliseconds;
    };
    for (const Case& c :
         {Case{boost::posix_time::milliseconds(1500), 1500}, Case{boost::posix_time::microseconds(2999), 2},
          Case{boost::posix_time::seconds(0), 0}}) {
        flsecurenetwork::Context context;
        flsecurenetwork::Context::Set(context, flsecurenetwork::SendTimeoutKey, c.timeout);
        m_network->SendPacket(7, 2, SampleCommand().Serialize(), {}, context);
        const auto packets = Adapter().Packets();
        ASSERT_TRUE(packets.back().timeoutMilliseconds.has_value());
        EXPECT_EQ(c.milliseconds, *packets.back().timeoutMilliseconds) << c.timeout;
    }
}

TEST_F(SecureNetworkTest, TheAdaptersAcknowledgementReachesTheCallbackOnce) {
    const auto first = std::make_shared<Outcome>();
    const auto second = std::make_shared<Outcome>();
    m_network->SendBCommand(7, SampleCommand(), Recording(first));
    m_network->SendBCommand(7, SampleCommand(), Recording(second));
    const auto packets = Adapter().Packets();
    ASSERT_EQ(2u, packets.size());

    const flhelper::BCommand answer = SampleCommand(21, 99);
    Adapter().Acknowledge(packets[1], flsecurenetwork::MakeSecureNetworkErrorCode(8), answer);
    EXPECT_EQ(0, first->calls);
    ASSERT_EQ(1, second->calls);
    EXPECT_EQ(8, second->error.value());
    EXPECT_STREQ("SecureNetwork", second->error.category().name());
    EXPECT_EQ(answer, second->answer);

    // A second acknowledgement of the same id finds nothing.
    Adapter().Acknowledge(packets[1], {}, answer);
    EXPECT_EQ(1, second->calls);

    Adapter().Acknowledge(packets[0], {}, flhelper::BCommand());
    ASSERT_EQ(1, first->calls);
    EXPECT_EQ(0, first->error.value());
    EXPECT_EQ(0u, m_network->PendingAcknowledgementCount());
}

TEST_F(SecureNetworkTest, AnAcknowledgementWithAnUnknownCategoryOrBadAnswerStillCompletes) {
    fltest::LogCapture capture(Home());
    const auto outcome = std::make_shared<Outcome>();
    m_network->SendBCommand(7, SampleCommand(), Recording(outcome));

    flhelper::BCommand acknowledgement(SecureNetwork::TypeAcknowledge, 1);
    acknowledgement.AddParamByteArray(1, Bytes({0x05}));
    acknowledgement.AddParamUInt32(2, 0);
    acknowledgement.AddParamUInt32(3, 5);
    acknowledgement.AddParamNarrowString(4, "NoSuchCategory");
    m_ipc->Dispatch(acknowledgement);

    ASSERT_EQ(1, outcome->calls);
    EXPECT_EQ(0, outcome->error.value());
    EXPECT_EQ(&boost::system::system_category(), &outcome->error.category());
    EXPECT_EQ(flhelper::BCommand(), outcome->answer) << "bytes that do not parse give an empty command";
    EXPECT_TRUE(capture.Contains(LogLevelError, L"SecureNetwork::HandleAcknowledge"));
}

TEST_F(SecureNetworkTest, AnAcknowledgementWithoutItsIdAnswersNobody) {
    const auto outcome = std::make_shared<Outcome>();
    m_network->SendBCommand(7, SampleCommand(), Recording(outcome));  // id 0

    flhelper::BCommand acknowledgement(SecureNetwork::TypeAcknowledge, 1);
    acknowledgement.AddParamUInt32(3, 0);
    acknowledgement.AddParamNarrowString(4, "system");
    m_ipc->Dispatch(acknowledgement);

    EXPECT_EQ(0, outcome->calls);
    EXPECT_EQ(1u, m_network->PendingAcknowledgementCount());
}

// Without an IPC object, or when it refuses the command, nothing can ever answer: the caller learns it at
// once.
TEST_F(SecureNetworkTest, ASendThatCannotLeaveFailsAtOnce) {
    for (const bool withoutIpc : {false, true}) {
        if (withoutIpc) {
            flinterprocessbase::InterProcessHolder::Set(nullptr);
        } else {
            m_ipc->SetMode(fltest::FakeInterProcess::Mode::Refuse);
        }
        const auto outcome = std::make_shared<Outcome>();
        m_network->SendBCommand(7, SampleCommand(), Recording(outcome));
        ASSERT_EQ(1, outcome->calls) << "without IPC object: " << withoutIpc;
        EXPECT_EQ(flhelper::DeviceManagement::MakeErrorCode(16), outcome->error);
        EXPECT_EQ(flhelper::BCommand(), outcome->answer);
        EXPECT_EQ(0u, m_network->PendingAcknowledgementCount());
    }
}

TEST_F(SecureNetworkTest, CancelAllFailsThePendingSendsInIdOrder) {
    std::vector<std::pair<int, boost::system::error_code>> calls;
    std::vector<flhelper::BCommand> answers;
    for (int index = 0; index < 2; ++index) {
        m_network->SendBCommand(7, SampleCommand(),
                                [&calls, &answers, index](const auto& error, const auto& answer) {
                                    calls.emplace_back(index, error);
                                    answers.push_back(answer);
                                });
    }

    m_network->CancelAll();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(0, calls[0].first);
    EXPECT_EQ(1, calls[1].first);
    for (const auto& [index, error] : calls) {
        EXPECT_EQ(16, error.value());
        EXPECT_STREQ("ManagedDevice", error.category().name());
    }
    EXPECT_EQ(flhelper::BCommand(), answers[0]);

    // Nothing is left to fail, and a late acknowledgement of a cancelled send calls nothing.
    m_network->CancelAll();
    Adapter().Acknowledge(Adapter().Packets()[0], {}, SampleCommand());
    EXPECT_EQ(2u, calls.size());
}

TEST_F(SecureNetworkTest, DestroyingTheInstanceFailsWhatIsStillPending) {
    const auto answered = std::make_shared<Outcome>();
    const auto pending = std::make_shared<Outcome>();
    m_network->SendBCommand(7, SampleCommand(), Recording(answered));
    m_network->SendBCommand(7, SampleCommand(), Recording(pending));
    Adapter().Acknowledge(Adapter().Packets()[0], {}, SampleCommand());

    m_network.reset();
    EXPECT_EQ(1, answered->calls);
    ASSERT_EQ(1, pending->calls);
    EXPECT_EQ(flhelper::DeviceManagement::MakeErrorCode(16), pending->error);
}

TEST_F(SecureNetworkTest, ARegistrationThatCannotBeSentGivesAnEmptyHandle) {
    m_ipc->SetMode(fltest::FakeInterProcess::Mode::Refuse);
    EXPECT_EQ(nullptr, m_network->RegisterBCommandCallback(20, [](flsecurenetwork::SecureNetworkData) {}));
    EXPECT_EQ(0u, m_network->RegistrationCount());

    flinterprocessbase::InterProcessHolder::Set(nullptr);
    EXPECT_EQ(nullptr, m_network->RegisterBCommandCallback(20, [](flsecurenetwork::SecureNetworkData) {}));
    EXPECT_EQ(0u, m_network->RegistrationCount());
}

TEST_F(SecureNetworkTest, ADeliveryReachesTheRegisteredCallbackAndIsAcknowledged) {
    std::vector<flsecurenetwork::SecureNetworkData> received;
    const auto handle = m_network->RegisterBCommandCallback(
        20, [&received](flsecurenetwork::SecureNetworkData data) { received.push_back(data); });
    ASSERT_NE(nullptr, handle);
    const auto registrations = Adapter().Registrations();
    ASSERT_EQ(1u, registrations.size());
    EXPECT_EQ(20u, registrations[0].commandClass);

    const flhelper::BCommand command = SampleCommand(20);
    Adapter().Deliver(555, kOwnClientId, 9, command);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(555u, received[0].senderId);
    EXPECT_EQ(kOwnClientId, received[0].targetId);
    EXPECT_EQ(9u, received[0].serialNumber);
    EXPECT_EQ(command, received[0].command);
    EXPECT_TRUE(Adapter().DeliveryAcknowledgements().empty()) << "the callback still holds the data";

    // Answered by the callback's holder: acknowledged once with its result and answer.
    const flstd::ByteArrayWrapper answer = Bytes({1, 2, 3});
    received[0].acknowledgement->SetResult(answer, flrcmd::AckResult::Success);
    received.clear();
    const auto acknowledgements = Adapter().DeliveryAcknowledgements();
    ASSERT_EQ(1u, acknowledgements.size());
    EXPECT_EQ(0u, acknowledgements[0].deliveryId);
    EXPECT_EQ(1u, acknowledgements[0].result);
    EXPECT_EQ(answer, acknowledgements[0].answer);
}

TEST_F(SecureNetworkTest, AnUnansweredDeliveryIsAcknowledgedAsNotHandledOnceReleased) {
    fltest::LogCapture capture(Home());
    std::vector<flsecurenetwork::SecureNetworkData> kept;
    const auto handle = m_network->RegisterBCommandCallback(
        20, [&kept](flsecurenetwork::SecureNetworkData data) { kept.push_back(std::move(data)); });
    ASSERT_NE(nullptr, handle);

    Adapter().Deliver(555, kOwnClientId, 0, SampleCommand(20));
    Adapter().Deliver(555, kOwnClientId, 0, SampleCommand(20));
    EXPECT_TRUE(Adapter().DeliveryAcknowledgements().empty());

    kept.clear();
    const auto acknowledgements = Adapter().DeliveryAcknowledgements();
    ASSERT_EQ(2u, acknowledgements.size());
    for (uint32_t index = 0; index < 2; ++index) {
        EXPECT_EQ(index, acknowledgements[index].deliveryId);
        EXPECT_EQ(6u, acknowledgements[index].result);
        EXPECT_TRUE(acknowledgements[index].answer.IsEmpty());
    }
    EXPECT_EQ(2u, capture.Count(L"SecureNetwork::HandleBCmdCallback(): Not handled, RegistrationID: "));
    EXPECT_TRUE(capture.Contains(LogLevelWarning, L"SecureNetwork::HandleBCmdCallback(): Not handled"));
}

TEST_F(SecureNetworkTest, ADeliveryForNoRegistrationIsNotHandled) {
    flhelper::BCommand delivery(SecureNetwork::TypeDelivery, 1);
    delivery.AddParamUuid(1, boost::uuids::uuid{{1, 2, 3}});
    delivery.AddParamByteArray(
        2, FakeSecureNetworkIpcAdapter::MakeEnvelope(5, 6, 7, SampleCommand(), 42).Serialize());
    m_ipc->Dispatch(delivery);

    const auto acknowledgements = Adapter().DeliveryAcknowledgements();
    ASSERT_EQ(1u, acknowledgements.size());
    EXPECT_EQ(42u, acknowledgements[0].deliveryId);
    EXPECT_EQ(6u, acknowledgements[0].result);
}

TEST_F(SecureNetworkTest, ADeliveryWhoseEnvelopeDoesNotParseIsDropped) {
    fltest::LogCapture capture(Home());
    flhelper::BCommand delivery(SecureNetwork::TypeDelivery, 1);
    delivery.AddParamUuid(1, boost::uuids::uuid{{1}});
    const auto envelope = FakeSecureNetworkIpcAdapter::MakeEnvelope(5, 6, 7, SampleCommand(), 0).Serialize();
    delivery.AddParamByteArray(2, flstd::ByteArrayWrapper(envelope.GetData(), envelope.GetLength() - 1));
    m_ipc->Dispatch(delivery);

    EXPECT_TRUE(Adapter().DeliveryAcknowledgements().empty());
    EXPECT_TRUE(
        capture.Contains(LogLevelError, L"SecureNetwork::HandleBCmdCallback(): envelope does not parse"));
}

TEST_F(SecureNetworkTest, ReleasingAHandleUnregistersEveryTime) {
    fltest::LogCapture capture(Home());
    int calls = 0;
    auto handle =
        m_network->RegisterBCommandCallback(20, [&calls](flsecurenetwork::SecureNetworkData) { ++calls; });
    ASSERT_NE(nullptr, handle);
    const auto registrationId =
        std::dynamic_pointer_cast<flinterprocessbase::NetworkCallbackHandle>(handle)->GetRegistrationId();
    EXPECT_TRUE(capture.Contains(LogLevelInfo, L"InterProcessBase::SecureNetworkCallbackHandle created"));
    EXPECT_EQ(1u, m_network->RegistrationCount());

    handle->Release();
    EXPECT_FALSE(handle->HoldsReference());
    EXPECT_EQ(0u, m_network->RegistrationCount());
    ASSERT_EQ(1u, SentOfType(SecureNetwork::TypeUnregister).size());

    // A delivery that crossed the release reaches nobody and is not handled.
    flhelper::BCommand delivery(SecureNetwork::TypeDelivery, 1);
    delivery.AddParamUuid(1, registrationId);
    delivery.AddParamByteArray(
        2, FakeSecureNetworkIpcAdapter::MakeEnvelope(5, 6, 7, SampleCommand(), 3).Serialize());
    m_ipc->Dispatch(delivery);
    EXPECT_EQ(0, calls);
    ASSERT_EQ(1u, Adapter().DeliveryAcknowledgements().size());
    EXPECT_EQ(6u, Adapter().DeliveryAcknowledgements()[0].result);

    handle.reset();
    const auto unregistrations = Adapter().Unregistrations();
    ASSERT_EQ(2u, unregistrations.size());
    EXPECT_EQ(registrationId, unregistrations[0]);
    EXPECT_EQ(registrationId, unregistrations[1]);
    EXPECT_TRUE(capture.Contains(LogLevelInfo, L"InterProcessBase::SecureNetworkCallbackHandle destroyed"));
}

TEST_F(SecureNetworkTest, AHandleOutlivingTheInstanceStillUnregisters) {
    auto handle = m_network->RegisterBCommandCallback(20, [](flsecurenetwork::SecureNetworkData) {});
    ASSERT_NE(nullptr, handle);
    m_network.reset();
    handle.reset();
    EXPECT_EQ(1u, Adapter().Unregistrations().size());
}

TEST_F(SecureNetworkTest, SendsFromSeveralThreadsGetDistinctIdsAndOneAnswerEach) {
    constexpr int kThreads = 4;
    constexpr int kSendsPerThread = 50;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int index = 0; index < kThreads * kSendsPerThread; ++index)
        outcomes.push_back(std::make_shared<Outcome>());
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([this, thread, &outcomes] {
            for (int send = 0; send < kSendsPerThread; ++send) {
                m_network->SendBCommand(7, SampleCommand(),
                                        Recording(outcomes[thread * kSendsPerThread + send]));
            }
        });
    }
    for (auto& thread : threads) thread.join();

    const auto packets = Adapter().Packets();
    ASSERT_EQ(outcomes.size(), packets.size());
    std::set<uint32_t> ids;
    for (const auto& packet : packets) ids.insert(packet.acknowledgementId);
    EXPECT_EQ(packets.size(), ids.size());
    EXPECT_EQ(packets.size() - 1, *ids.rbegin());

    std::thread acknowledger([this, &packets] {
        for (size_t index = 0; index < packets.size(); index += 2)
            Adapter().Acknowledge(packets[index], {}, {});
    });
    m_network->CancelAll();
    acknowledger.join();
    for (const auto& outcome : outcomes) EXPECT_EQ(1, outcome->calls);
}

}  // namespace
