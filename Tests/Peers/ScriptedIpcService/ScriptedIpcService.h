#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"

namespace flprocessconnector {
class IntraProcessConnector;
class ProcessConnector;
}  // namespace flprocessconnector

namespace fltest {

// The service end of the IPC channel as a scripted test peer: it speaks the nonce authentication and the
// initialisation exchange the way the service does, with secrets and answers the test chooses, and records
// everything the client sends. In process it is the server side of intra-process pairs (ConnectIntra); over
// the stream channel it accepts on the endpoint of a port (Listen).
//
// What it does on its own, per connection:
// - Control_IPCAuth with a 16-byte nonce (parameter 9) while the connection is new: answers with parameter
//   10 = MD5(client nonce, answer secret) and parameter 9 = its own nonce (status 1). Nothing when the
//   script says to stay silent.
// - Control_IPCAuth while its nonce is out: checks parameter 10 against MD5(own nonce, check secret);
//   equal: authenticated (status 2); different or missing: refused (status 3) and the connection dropped.
// - Anything else before authentication, a second nonce, or a nonce that is not 16 bytes: refused and
//   dropped, as the service does.
// - Control_InitIPC once authenticated: answers with Control_InitIPC_Response (the chosen mask and
//   version), stays silent, or (with the version check on) refuses a different version with
//   Control_DisconnectIPC reason 8.
// - Any other command once authenticated, with answerCommands: answered with the same class and type.
// Everything else is only recorded. Sends go to the newest connection.
//
// Events run on the connectors' I/O threads; every operation may be called from any thread. The peer's
// connectors call back into a state object held weakly, so destroying the peer while events are under way
// is safe.
class ScriptedIpcService {
public:
    using Nonce = std::array<uint8_t, 16>;

    enum class InitAnswer {
        // Control_InitIPC_Response to the sender's type.
        Respond,
        // Nothing.
        Silent,
    };

    struct Script {
        flinterprocessbase::IpcSecrets::Values secrets;
        // Answer the client's nonce (false: the peer stays silent after the client's first command).
        bool answerNonce = true;
        // Mix the check secret instead of the answer secret into the answer (a wrong answer).
        bool answerWithCheckSecret = false;
        // The peer's own nonce; fresh random bytes per connection when empty.
        std::optional<Nonce> nonce;
        InitAnswer initAnswer = InitAnswer::Respond;
        // Parameter 3 of the response, the running processes; left out when empty.
        std::optional<uint32_t> runningMask = 0x3;
        // The peer's version (parameters 8, 9, 10 of the response): this build's unless set.
        std::wstring major = DefaultVersionPart(0);
        std::wstring minor = DefaultVersionPart(1);
        std::wstring build = DefaultVersionPart(2);
        // Refuse a Control_InitIPC whose parameters 9, 10, 11 differ from the version above (reason 8).
        bool checkVersion = false;
        // Parameters 4 and 5 of the response.
        uint32_t processId = 4242;
        bool runsAsRoot = false;
        // Parameter 7 of the response (the session flag of a user-interface peer); left out when empty.
        std::optional<bool> sessionFlag;
        // Once authenticated, answer every command of another class than 1 with the same class and type,
        // parameter 250 = the command's 255 and 253 = its sender's type (243).
        bool answerCommands = false;
    };

    // What the peer did with a connection's authentication.
    enum class Outcome {
        NonceAnswered,
        Authenticated,
        // The client's answer to the peer's nonce was wrong or missing.
        AnswerRefused,
        // A command out of turn (anything before authentication but Control_IPCAuth, a second nonce, a
        // nonce of the wrong size).
        OutOfTurn,
        InitAnswered,
        InitRefused,
        // A command of another class answered (Script::answerCommands).
        CommandAnswered,
    };

    struct Received {
        std::shared_ptr<flhelper::BCommand> command;
        // The connection it came on (0 for the first the peer saw, 1 for the next ...).
        std::size_t connection = 0;
    };

    // Command types of class 1 the exchange uses.
    static constexpr uint8_t ControlClass = 1;
    static constexpr uint8_t InitIpcType = 1;
    static constexpr uint8_t InitIpcResponseType = 2;
    static constexpr uint8_t TerminateProcessType = 12;
    static constexpr uint8_t DisconnectIpcType = 22;
    static constexpr uint8_t IpcAuthType = 45;
    static constexpr uint8_t IpcConnectedType = 60;

    // A generous bound for the waits: reached only when something is broken.
    static constexpr std::chrono::seconds WaitLimit{20};

    explicit ScriptedIpcService(Script script);
    ~ScriptedIpcService();
    ScriptedIpcService(const ScriptedIpcService&) = delete;
    ScriptedIpcService& operator=(const ScriptedIpcService&) = delete;

    // Replaces the script; connections take the new one from their next command on.
    void SetScript(Script script);

    // Joins `client` to a new server-side intra-process connector of the peer (raising no event) and
    // returns that connector.
    std::shared_ptr<flprocessconnector::IntraProcessConnector> ConnectIntra(
        const std::shared_ptr<flprocessconnector::IntraProcessConnector>& client);
    // Accepts on the channel endpoint of `port` (the socket file "ipc-<port>" of the IPC directory); throws
    // boost::system::system_error when it cannot listen. The path listened on.
    std::string Listen(uint16_t port);

    // Sends the command, as it is, on the newest connection; false without one or when it was not taken.
    bool Send(const flhelper::BCommand& command);
    // Control_DisconnectIPC as the service refuses a process: 2 = leaving type, 1 = reason, 7 = its name
    // (below 13), 3, 4, 5 = the script's version, 6 = 2.
    bool SendDisconnectIpc(uint32_t reason, uint32_t leavingProcessType = 1);
    // Control_TerminateProcess without parameters.
    bool SendTerminateProcess();
    // Control_InitIPC_Response on behalf of `responderType` (as the service's, but with that type in 1 and
    // the given mask in 3, left out when empty).
    bool SendInitIpcResponse(uint32_t responderType, std::optional<uint32_t> runningMask);

    // Closes every connection (the clients see them end) and stops accepting.
    void Stop();

    // Everything received so far, in order.
    std::vector<Received> ReceivedCommands() const;
    // The received commands of class 1 and the type.
    std::vector<std::shared_ptr<flhelper::BCommand>> ReceivedOfType(uint8_t type) const;
    // Waits until `count` commands of class 1 and the type arrived; the last of those, or null when the
    // limit passed first.
    std::shared_ptr<flhelper::BCommand> WaitForCommand(uint8_t type, std::size_t count = 1) const;
    // What happened to the authentication and initialisation, in order, all connections together.
    std::vector<Outcome> Outcomes() const;
    // Waits until the outcome was recorded `count` times; false when the limit passed first.
    bool WaitForOutcome(Outcome outcome, std::size_t count = 1) const;
    // Connection events other than received commands (closed, broken ...), in order.
    std::vector<flprocessconnector::IProcessConnector::EventFuncError> ConnectionEvents() const;
    bool WaitForConnectionEvent(flprocessconnector::IProcessConnector::EventFuncError event) const;
    // The nonce the peer sent on the newest connection (empty before it answered one).
    std::optional<Nonce> LastNonce() const;

    // Told a short line for each outcome and connection event ("authenticated", "init-answered 2",
    // "closed" ...), on the I/O thread that saw it. For programs that report what happens.
    void SetObserver(std::function<void(const std::string&)> observer);

    // The Control_IPCAuth answer digest: MD5(nonce, secret).
    static std::vector<uint8_t> AuthDigest(const std::vector<uint8_t>& nonce,
                                           const flinterprocessbase::IpcSecrets::Secret& secret);
    // Part 0, 1 or 2 (major, minor, build) of this build's version as decimal text.
    static std::wstring DefaultVersionPart(int part);

private:
    class State;
    std::shared_ptr<State> m_state;
};

}  // namespace fltest
