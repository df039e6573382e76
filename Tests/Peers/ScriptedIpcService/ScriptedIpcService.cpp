#include "Peers/ScriptedIpcService/ScriptedIpcService.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/InterProcess/Base/DisconnectReasonText.h"
#include "Core/InterProcess/ProcessConnector/AcceptServer.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"

namespace fltest {

namespace {

using flprocessconnector::IProcessConnector;
using flprocessconnector::ProcessConnector;

// Authentication status of a connection as the service keeps it.
constexpr int AuthNew = 0;
constexpr int AuthNonceSent = 1;
constexpr int AuthDone = 2;
constexpr int AuthFailed = 3;

constexpr uint8_t ParamNonce = 9;
constexpr uint8_t ParamAnswer = 10;
constexpr uint8_t ParamSenderType = 243;
constexpr uint8_t ParamAnsweredId = 250;
constexpr uint8_t ParamDestination = 253;
constexpr uint8_t ParamCommandId = 255;
constexpr uint32_t IncompatibleVersion = 8;

const char* OutcomeName(ScriptedIpcService::Outcome outcome) {
    switch (outcome) {
        case ScriptedIpcService::Outcome::NonceAnswered:
            return "nonce-answered";
        case ScriptedIpcService::Outcome::Authenticated:
            return "authenticated";
        case ScriptedIpcService::Outcome::AnswerRefused:
            return "answer-refused";
        case ScriptedIpcService::Outcome::OutOfTurn:
            return "out-of-turn";
        case ScriptedIpcService::Outcome::InitAnswered:
            return "init-answered";
        case ScriptedIpcService::Outcome::InitRefused:
            return "init-refused";
        case ScriptedIpcService::Outcome::CommandAnswered:
            return "answered";
    }
    return "?";
}

const char* EventName(IProcessConnector::EventFuncError event) {
    switch (event) {
        case IProcessConnector::EventFuncError_None:
            return "none";
        case IProcessConnector::EventFuncError_ConnectFailed:
            return "connect-failed";
        case IProcessConnector::EventFuncError_ReadFailed:
            return "read-failed";
        case IProcessConnector::EventFuncError_Closed:
            return "closed";
        case IProcessConnector::EventFuncError_ConnectionBroken:
            return "broken";
    }
    return "?";
}

flhelper::BCommand ControlCommand(uint8_t type) {
    return flhelper::BCommand(type, ScriptedIpcService::ControlClass);
}

bool IsControl(const flhelper::BCommand& command, uint8_t type) {
    return command.GetCommandClass() == ScriptedIpcService::ControlClass && command.GetCommandType() == type;
}

}  // namespace

class ScriptedIpcService::State : public std::enable_shared_from_this<State> {
public:
    explicit State(Script script) : m_script(std::move(script)) {}

    ProcessConnector::EventFunction EventFunction() {
        return [weak = weak_from_this()](std::weak_ptr<ProcessConnector> connector,
                                         IProcessConnector::EventFuncError event) {
            if (const auto self = weak.lock()) self->OnEvent(connector.lock(), event);
        };
    }

    void SetScript(Script script) {
        std::lock_guard lock(m_mutex);
        m_script = std::move(script);
    }
    Script GetScript() const {
        std::lock_guard lock(m_mutex);
        return m_script;
    }

    void SetObserver(std::function<void(const std::string&)> observer) {
        std::lock_guard lock(m_mutex);
        m_observer = std::move(observer);
    }

    // The connection's number; a connector seen for the first time becomes the newest connection.
    std::size_t Register(const std::shared_ptr<ProcessConnector>& connector) {
        std::lock_guard lock(m_mutex);
        return IndexLocked(connector);
    }

    std::shared_ptr<ProcessConnector> Newest() const {
        std::lock_guard lock(m_mutex);
        for (auto it = m_connections.rbegin(); it != m_connections.rend(); ++it) {
            if (auto connector = it->lock()) return connector;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<ProcessConnector>> All() const {
        std::lock_guard lock(m_mutex);
        std::vector<std::shared_ptr<ProcessConnector>> all;
        for (const auto& weak : m_connections) {
            if (auto connector = weak.lock()) all.push_back(std::move(connector));
        }
        return all;
    }

    // Ends the connection the way the service does after a fault: the client sees it end.
    void Drop(const std::shared_ptr<ProcessConnector>& connector) {
        connector->Stop();
        connector->CloseConnection(IProcessConnector::EventFuncError_None);
        std::shared_ptr<flprocessconnector::AcceptServer> acceptServer;
        {
            std::lock_guard lock(m_mutex);
            acceptServer = m_acceptServer;
        }
        if (acceptServer) acceptServer->RemoveConnection(connector);
        if (m_intraServer) m_intraServer->Remove(connector);
    }

    void OnEvent(const std::shared_ptr<ProcessConnector>& connector,
                 IProcessConnector::EventFuncError event) {
        if (!connector) return;
        const std::size_t index = Register(connector);
        if (event != IProcessConnector::EventFuncError_None) {
            {
                std::lock_guard lock(m_mutex);
                m_events.push_back(event);
            }
            Tell(EventName(event));
            m_changed.notify_all();
            return;
        }
        // A dropped connection's input is not read any more, also what its client sends afterwards.
        while (connector->GetIPCAuthStatus() != AuthFailed) {
            const auto command = connector->GetNextCommand();
            if (!command) break;
            {
                std::lock_guard lock(m_mutex);
                m_received.push_back({command, index});
            }
            m_changed.notify_all();
            Handle(connector, *command);
        }
    }

    void Handle(const std::shared_ptr<ProcessConnector>& connector, const flhelper::BCommand& command) {
        const Script script = GetScript();
        if (connector->GetIPCAuthStatus() != AuthDone) {
            Authenticate(connector, command, script);
            return;
        }
        if (IsControl(command, InitIpcType)) {
            AnswerInitIpc(connector, command, script);
        } else if (script.answerCommands && command.GetCommandClass() != ControlClass) {
            AnswerCommand(connector, command);
        }
    }

    void AnswerCommand(const std::shared_ptr<ProcessConnector>& connector,
                       const flhelper::BCommand& command) {
        flhelper::BCommand answer(command.GetCommandType(), command.GetCommandClass());
        answer.AddParamUInt32(ParamAnsweredId, command.GetParamUInt32(ParamCommandId).second);
        answer.AddParamInt32(ParamDestination, command.GetParamInt32(ParamSenderType).second);
        connector->SendCommand(answer);
        Record(Outcome::CommandAnswered, " " + std::to_string(command.GetCommandClass()) + "." +
                                             std::to_string(command.GetCommandType()));
    }

    void Authenticate(const std::shared_ptr<ProcessConnector>& connector, const flhelper::BCommand& command,
                      const Script& script) {
        const int status = connector->GetIPCAuthStatus();
        const flstd::ByteArrayWrapper clientNonce = command.GetParam(ParamNonce);
        if (!IsControl(command, IpcAuthType) || status == AuthFailed ||
            (status == AuthNew && clientNonce.GetLength() != 16)) {
            Refuse(connector, Outcome::OutOfTurn);
            return;
        }
        if (status == AuthNew) {
            if (!script.answerNonce) return;
            Nonce own{};
            if (script.nonce) {
                own = *script.nonce;
            } else {
                flencrypt::RandomSource::FillBytes(own.data(), own.size());
            }
            flhelper::MD5HashUpdate(connector->GetAuthHash(), own.data(), own.size());
            flhelper::BCommand answer = ControlCommand(IpcAuthType);
            const std::vector<uint8_t> digest =
                AuthDigest(std::vector<uint8_t>(clientNonce.GetData(), clientNonce.GetData() + 16),
                           script.answerWithCheckSecret ? script.secrets.check : script.secrets.answer);
            answer.AddParam(ParamAnswer, digest.data(), digest.size());
            answer.AddParam(ParamNonce, own.data(), own.size());
            connector->SetIPCAuthStatus(AuthNonceSent);
            {
                std::lock_guard lock(m_mutex);
                m_lastNonce = own;
            }
            connector->SendCommand(answer);
            Record(Outcome::NonceAnswered);
            return;
        }
        // The client's answer to the own nonce, which the connection's running hash holds.
        const flhelper::MD5HashPtr expected = flhelper::CopyMD5Hash(connector->GetAuthHash());
        flhelper::MD5HashUpdate(expected, script.secrets.check.data(), script.secrets.check.size());
        if (!command.HasParam(ParamAnswer) ||
            !flhelper::MD5HashVerify(expected, command.GetParam(ParamAnswer))) {
            Refuse(connector, Outcome::AnswerRefused);
            return;
        }
        connector->SetIPCAuthStatus(AuthDone);
        Record(Outcome::Authenticated);
    }

    void Refuse(const std::shared_ptr<ProcessConnector>& connector, Outcome outcome) {
        connector->SetIPCAuthStatus(AuthFailed);
        Record(outcome);
        Drop(connector);
    }

    void AnswerInitIpc(const std::shared_ptr<ProcessConnector>& connector, const flhelper::BCommand& command,
                       const Script& script) {
        const uint32_t senderType = command.GetParamUInt32Optional(2).value_or(0);
        connector->SetProcessType(senderType);
        connector->SetProcessId(command.GetParamInt32(1).second);
        if (script.checkVersion) {
            const bool same = command.GetParamString(9).second == script.major &&
                              command.GetParamString(10).second == script.minor &&
                              command.GetParamString(11).second == script.build && !script.major.empty() &&
                              !script.minor.empty() && !script.build.empty();
            if (!same) {
                connector->SendCommand(DisconnectIpc(script, IncompatibleVersion, ServiceType));
                Record(Outcome::InitRefused, " " + std::to_string(senderType));
                return;
            }
        }
        if (script.initAnswer == InitAnswer::Silent) return;
        connector->SendCommand(InitIpcResponse(script, ServiceType, script.runningMask));
        Record(Outcome::InitAnswered, " " + std::to_string(senderType));
    }

    static flhelper::BCommand InitIpcResponse(const Script& script, uint32_t responderType,
                                              std::optional<uint32_t> runningMask) {
        flhelper::BCommand response = ControlCommand(InitIpcResponseType);
        response.AddParamUInt32(6, 2);
        response.AddParamUInt32(1, responderType);
        if (runningMask) response.AddParamUInt32(3, *runningMask);
        response.AddParamUInt32(4, script.processId);
        response.AddParamBool(5, script.runsAsRoot);
        response.AddParamString(8, script.major);
        response.AddParamString(9, script.minor);
        response.AddParamString(10, script.build);
        if (script.sessionFlag) response.AddParamBool(7, *script.sessionFlag);
        return response;
    }

    static flhelper::BCommand DisconnectIpc(const Script& script, uint32_t reason, uint32_t leavingType) {
        flhelper::BCommand disconnect = ControlCommand(DisconnectIpcType);
        disconnect.AddParamUInt32(2, leavingType);
        disconnect.AddParamUInt32(1, reason);
        const std::wstring name = flinterprocessbase::DisconnectReasonText(reason);
        if (!name.empty()) disconnect.AddParamString(7, name);
        disconnect.AddParamString(3, script.major);
        disconnect.AddParamString(4, script.minor);
        disconnect.AddParamString(5, script.build);
        disconnect.AddParamUInt32(6, 2);
        return disconnect;
    }

    void Record(Outcome outcome, const std::string& detail = {}) {
        {
            std::lock_guard lock(m_mutex);
            m_outcomes.push_back(outcome);
        }
        Tell(OutcomeName(outcome) + detail);
        m_changed.notify_all();
    }

    void Tell(const std::string& line) {
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(m_mutex);
            observer = m_observer;
        }
        if (observer) observer(line);
    }

    template <class Predicate>
    bool Wait(Predicate&& done) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, WaitLimit, [&] { return done(); });
    }

    static constexpr uint32_t ServiceType = 1;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Script m_script;
    std::function<void(const std::string&)> m_observer;
    std::vector<std::weak_ptr<ProcessConnector>> m_connections;
    std::vector<Received> m_received;
    std::vector<Outcome> m_outcomes;
    std::vector<IProcessConnector::EventFuncError> m_events;
    std::optional<Nonce> m_lastNonce;
    std::shared_ptr<flprocessconnector::AcceptServer> m_acceptServer;
    // Made once, in the constructor, before any event can arrive.
    std::unique_ptr<flprocessconnector::IntraProcessConnectorServer> m_intraServer;

private:
    std::size_t IndexLocked(const std::shared_ptr<ProcessConnector>& connector) {
        for (std::size_t i = 0; i < m_connections.size(); ++i) {
            if (m_connections[i].lock() == connector) return i;
        }
        m_connections.push_back(connector);
        return m_connections.size() - 1;
    }
};

ScriptedIpcService::ScriptedIpcService(Script script) : m_state(std::make_shared<State>(std::move(script))) {
    m_state->m_intraServer =
        std::make_unique<flprocessconnector::IntraProcessConnectorServer>(m_state->EventFunction());
}

ScriptedIpcService::~ScriptedIpcService() { Stop(); }

void ScriptedIpcService::SetScript(Script script) { m_state->SetScript(std::move(script)); }

std::shared_ptr<flprocessconnector::IntraProcessConnector> ScriptedIpcService::ConnectIntra(
    const std::shared_ptr<flprocessconnector::IntraProcessConnector>& client) {
    auto serverSide = m_state->m_intraServer->Connect(client);
    m_state->Register(serverSide);
    return serverSide;
}

std::string ScriptedIpcService::Listen(uint16_t port) {
    std::weak_ptr<State> weak = m_state;
    auto server = flprocessconnector::AcceptServer::Create(
        port, m_state->EventFunction(), "127.0.0.1",
        [weak](const std::shared_ptr<flprocessconnector::TcpProcessConnector>& connector) {
            if (const auto state = weak.lock()) state->Register(connector);
        });
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_acceptServer = server;
    return server->GetPath();
}

bool ScriptedIpcService::Send(const flhelper::BCommand& command) {
    const auto connector = m_state->Newest();
    return connector && connector->SendCommand(command);
}

bool ScriptedIpcService::SendDisconnectIpc(uint32_t reason, uint32_t leavingProcessType) {
    return Send(State::DisconnectIpc(m_state->GetScript(), reason, leavingProcessType));
}

bool ScriptedIpcService::SendTerminateProcess() { return Send(ControlCommand(TerminateProcessType)); }

bool ScriptedIpcService::SendInitIpcResponse(uint32_t responderType, std::optional<uint32_t> runningMask) {
    return Send(State::InitIpcResponse(m_state->GetScript(), responderType, runningMask));
}

void ScriptedIpcService::Stop() {
    std::shared_ptr<flprocessconnector::AcceptServer> acceptServer;
    {
        std::lock_guard lock(m_state->m_mutex);
        acceptServer = std::move(m_state->m_acceptServer);
    }
    if (acceptServer) acceptServer->Stop();
    for (const auto& connector : m_state->All()) {
        if (connector->GetType() == IProcessConnector::ProcessConnectorType_Tcp) {
            connector->Stop();
            connector->CloseConnection(IProcessConnector::EventFuncError_None);
        }
    }
    m_state->m_intraServer->StopAll();
}

std::vector<ScriptedIpcService::Received> ScriptedIpcService::ReceivedCommands() const {
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_received;
}

std::vector<std::shared_ptr<flhelper::BCommand>> ScriptedIpcService::ReceivedOfType(uint8_t type) const {
    std::vector<std::shared_ptr<flhelper::BCommand>> found;
    for (const Received& received : ReceivedCommands()) {
        if (IsControl(*received.command, type)) found.push_back(received.command);
    }
    return found;
}

std::shared_ptr<flhelper::BCommand> ScriptedIpcService::WaitForCommand(uint8_t type,
                                                                       std::size_t count) const {
    std::shared_ptr<flhelper::BCommand> found;
    m_state->Wait([&] {
        std::size_t seen = 0;
        for (const Received& received : m_state->m_received) {
            if (IsControl(*received.command, type) && ++seen == count) {
                found = received.command;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<ScriptedIpcService::Outcome> ScriptedIpcService::Outcomes() const {
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_outcomes;
}

bool ScriptedIpcService::WaitForOutcome(Outcome outcome, std::size_t count) const {
    return m_state->Wait([&] {
        return static_cast<std::size_t>(
                   std::count(m_state->m_outcomes.begin(), m_state->m_outcomes.end(), outcome)) >= count;
    });
}

std::vector<IProcessConnector::EventFuncError> ScriptedIpcService::ConnectionEvents() const {
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_events;
}

bool ScriptedIpcService::WaitForConnectionEvent(IProcessConnector::EventFuncError event) const {
    return m_state->Wait([&] {
        return std::find(m_state->m_events.begin(), m_state->m_events.end(), event) !=
               m_state->m_events.end();
    });
}

std::optional<ScriptedIpcService::Nonce> ScriptedIpcService::LastNonce() const {
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_lastNonce;
}

void ScriptedIpcService::SetObserver(std::function<void(const std::string&)> observer) {
    m_state->SetObserver(std::move(observer));
}

std::vector<uint8_t> ScriptedIpcService::AuthDigest(const std::vector<uint8_t>& nonce,
                                                    const flinterprocessbase::IpcSecrets::Secret& secret) {
    const flhelper::MD5HashPtr hash = flhelper::CreateMD5Hash();
    flhelper::MD5HashUpdate(hash, nonce.data(), nonce.size());
    flhelper::MD5HashUpdate(hash, secret.data(), secret.size());
    const flstd::ByteArrayWrapper digest = flhelper::MD5HashFinal(hash);
    return std::vector<uint8_t>(digest.GetData(), digest.GetData() + digest.GetLength());
}

std::wstring ScriptedIpcService::DefaultVersionPart(int part) {
    const flversion::BuildVersion version = flversion::GetProgramBuildVersion();
    const uint32_t value = part == 0   ? version.GetMajor()
                           : part == 1 ? version.GetMinor()
                                       : version.GetBuild();
    return std::to_wstring(value);
}

}  // namespace fltest
