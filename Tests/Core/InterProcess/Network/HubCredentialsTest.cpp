#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/InterProcess/Network/HubFixture.h"
#include "Core/InterProcess/Network/TcpIpcConnectionHandler.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Platform/LocalSocket/PeerCredentialsReader.h"

namespace {

using flprocessconnector::IProcessConnector;
using flprocessconnector::ProcessConnector;

constexpr uint16_t HubPort = 6039;

// A process at the far end of the hub's local socket: it connects as a user-interface process would,
// keeps what the hub sends and whether the hub closed the connection.
class StreamPeer {
public:
    StreamPeer() : m_state(std::make_shared<State>()) {
        const std::weak_ptr<State> state = m_state;
        m_connector = std::make_shared<flprocessconnector::TcpProcessConnector>(
            [state](std::weak_ptr<ProcessConnector> weakConnector, IProcessConnector::EventFuncError code) {
                const auto self = state.lock();
                const auto connector = weakConnector.lock();
                if (!self || !connector) return;
                std::lock_guard lock(self->mutex);
                if (code == IProcessConnector::EventFuncError_None) {
                    while (const auto command = connector->GetNextCommand())
                        self->received.push_back(*command);
                } else {
                    self->closed = true;
                }
                self->changed.notify_all();
            });
    }
    ~StreamPeer() { m_connector->CloseConnection(IProcessConnector::EventFuncError_None); }
    StreamPeer(const StreamPeer&) = delete;
    StreamPeer& operator=(const StreamPeer&) = delete;

    bool Connect() { return m_connector->StartClient(HubPort, true, "127.0.0.1"); }

    // Sends Control_IPCAuth with a fresh nonce; the hub's answer to it, or nothing when the hub closed the
    // connection (or the wait ran out) first.
    std::optional<flhelper::BCommand> SendNonce() {
        m_nonce = flencrypt::RandomSource::GenerateBytes(16);
        flhelper::BCommand command(45, 1);
        command.AddParamByteArray(9, m_nonce);
        m_connector->SendCommand(command);
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait_for(lock, fltest::HubTestPeer::WaitLimit,
                                  [&] { return !m_state->received.empty() || m_state->closed; });
        if (m_state->received.empty()) return std::nullopt;
        return m_state->received.front();
    }

    // Answers the hub's challenge with the digest over its nonce and the check secret.
    void AnswerChallenge(const flhelper::BCommand& challenge,
                         const flinterprocessbase::IpcSecrets::Values& secrets) {
        const flstd::ByteArrayWrapper serviceNonce = challenge.GetParam(9);
        const auto reply = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdate(reply, serviceNonce.GetData(), serviceNonce.GetLength());
        flhelper::MD5HashUpdate(reply, secrets.check.data(), secrets.check.size());
        flhelper::BCommand command(45, 1);
        command.AddParamByteArray(10, flhelper::MD5HashFinal(reply));
        m_connector->SendCommand(command);
    }

    bool AnswerIsRight(const flhelper::BCommand& answer,
                       const flinterprocessbase::IpcSecrets::Values& secrets) {
        const auto expected = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdate(expected, m_nonce.GetData(), m_nonce.GetLength());
        flhelper::MD5HashUpdate(expected, secrets.answer.data(), secrets.answer.size());
        return flhelper::MD5HashVerify(expected, answer.GetParam(10));
    }

    bool WaitClosed() {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, fltest::HubTestPeer::WaitLimit,
                                         [&] { return m_state->closed; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<flhelper::BCommand> received;
        bool closed = false;
    };
    std::shared_ptr<State> m_state;
    std::shared_ptr<flprocessconnector::TcpProcessConnector> m_connector;
    flstd::ByteArrayWrapper m_nonce;
};

// The hub with its stream handler listening on 6039 in a private IPC directory.
class HubCredentialsTest : public fltest::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        const std::string directory = Home() + "/ipc";
        std::filesystem::create_directories(directory);
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
        flplatform::IpcEndpoint::SetDirectoryForTests(directory);
        ON_CALL(*settings, GetInt(std::wstring(L"IPC_Port_Service"))).WillByDefault(testing::Return(5939));
        hub->Stop();
        init.reset();
        tcp = flnetwork::TcpIpcConnectionHandler::Create(settings, 2);
        hub = flnetwork::InterProcessNetwork::Create(settings, registrar, tcp, nullptr, intra);
        init = fltest::CountingInitConnection::Create(hub, registrar, provider, Version());
        hub->Start();
        ASSERT_EQ(tcp->GetPort(), HubPort);
    }
    void TearDown() override {
        flplatform::PeerCredentialsReader::SetUidForTests(std::nullopt);
        HubFixture::TearDown();
        flplatform::IpcEndpoint::SetDirectoryForTests({});
    }

    std::shared_ptr<ProcessConnector> HubSide() {
        std::shared_ptr<ProcessConnector> found;
        Eventually([&] {
            const auto connections = tcp->GetConnections();
            if (!connections.empty()) found = connections.front();
            return found != nullptr;
        });
        return found;
    }

    std::shared_ptr<flnetwork::TcpIpcConnectionHandler> tcp;
};

// Only processes of the service's own user or of root may even start the nonce exchange; another user's
// process is refused at its first command, before the hub answers anything.
TEST_F(HubCredentialsTest, OnlyTheServiceUserAndRootAuthenticate) {
    const uint32_t ownUid = flplatform::PeerCredentialsReader::OwnEffectiveUid();
    struct Case {
        const char* name;
        uint32_t peerUid;
        bool trusted;
    };
    const std::vector<Case> cases = {
        {"the service's own user", ownUid, true},
        {"root", 0, true},
        {"another user", ownUid + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flplatform::PeerCredentialsReader::SetUidForTests(c.peerUid);
        fltest::LogCapture log;
        StreamPeer peer;
        ASSERT_TRUE(peer.Connect());
        const auto hubSide = HubSide();
        ASSERT_NE(hubSide, nullptr);
        const auto answer = peer.SendNonce();
        const std::wstring refusal =
            L"InterProcessNetwork::HandleIpcAuthenticationCommand refused peer uid=" +
            std::to_wstring(c.peerUid) + L" pid=" + std::to_wstring(GetProcessId());
        if (c.trusted) {
            ASSERT_TRUE(answer.has_value());
            EXPECT_TRUE(peer.AnswerIsRight(*answer, secrets));
            peer.AnswerChallenge(*answer, secrets);
            EXPECT_TRUE(Eventually([&] { return hubSide->GetIPCAuthStatus() == 2; }));
            EXPECT_FALSE(log.Contains(LogLevelError, refusal)) << log.Text();
        } else {
            EXPECT_FALSE(answer.has_value());
            EXPECT_TRUE(peer.WaitClosed());
            EXPECT_EQ(hubSide->GetIPCAuthStatus(), 3);
            EXPECT_TRUE(log.Contains(LogLevelError, refusal)) << log.Text();
        }
        tcp->RemoveConnection(hubSide);
    }
}

}  // namespace
