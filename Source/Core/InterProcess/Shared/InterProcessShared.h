#pragma once

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/InterProcess/Object/InterProcessBase.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flprocessconnector {
class IntraProcessConnectorServer;
}

namespace flshared {

// The middle layer of the user-interface process's IPC object: the in-process start of the channel to the
// network core, the wake-up commands (class 1 type 23) to the network side, the handling of some control
// commands, of a session's end (class 2 type 4) and of wake-up commands (class 13), the message-box request
// to the user-interface process, the re-application of the logging settings after an initialisation over
// a socket, and the ownership of one worker thread that the user-interface layer starts. Abstract: the
// user-interface object derives from it.
//
// The senders and ShowGuiMessageBox may be called from any thread. Command handlers run on the thread that
// delivers the command. StopCommunication joins the worker thread and must not run on it.
class InterProcessShared : public flinterprocessbase::InterProcessBase {
public:
    // How long StartIntraCommunication waits for the initialisation exchange before it gives up.
    static constexpr int64_t DefaultIntraStartLimitSeconds = 120;

    InterProcessShared(uint32_t ownProcessType, const flversion::BuildVersion& version);
    // Logs at Critical when the worker thread is still held (and lets it run on, detached); fails the
    // secure-network sends still waiting for their acknowledgement.
    ~InterProcessShared() override;

    // The process-wide IPC object (InterProcessHolder) when it is this layer's, else empty: callers that
    // talk to the network side send nothing without it.
    static std::shared_ptr<InterProcessShared> FromHolder();

    // Starts the in-process connection to the network side's connector server and blocks until the
    // initialisation exchange has ended (initialisation event set to success or failure). When the limit
    // passes first, logs at Critical and returns with the state unchanged. A missing server terminates
    // the process (a programming error).
    void StartIntraCommunication(
        const std::shared_ptr<flprocessconnector::IntraProcessConnectorServer>& server);
    // The start without the wait: resets the object for a new connection, stores a new client connector,
    // joins it to the server and starts the authentication over it.
    void StartIntraCommunicationInternal(
        const std::shared_ptr<flprocessconnector::IntraProcessConnectorServer>& server);

    // Wake-up commands (class 1 type 23) to the network side, parameter 1 = the identifier as u32 and one
    // value parameter: 4 one byte, 3 u64, 6 bytes, 5 wide text. Sent without a result callback.
    void SendWakeupCommandInt(uint8_t identifier, uint8_t value);
    void SendWakeupCommandUInt64(uint8_t identifier, uint64_t value);
    void SendWakeupCommandString(uint8_t identifier, const flstd::ByteArrayWrapper& value);
    void SendWakeupCommandWideString(uint8_t identifier, const std::wstring& value);

    // Asks the user-interface process (type 2) to show a message box: class 1 type 4, 3 = text, 2 = title.
    virtual void ShowGuiMessageBox(const std::wstring& message, const std::wstring& title);

    // Joins (waiting without limit) and releases the worker thread, fails the secure-network sends still
    // waiting for their acknowledgement, then the base behaviour.
    void StopCommunication(uint32_t reason) override;

    // Tests only: how long StartIntraCommunication waits for the initialisation exchange.
    void SetIntraStartLimitForTests(boost::posix_time::time_duration limit);

protected:
    // The worker thread of the user-interface layer: it starts the thread and stores it here; this layer
    // joins and releases it.
    void SetWorkerThread(std::shared_ptr<std::thread> thread);
    std::shared_ptr<std::thread> GetWorkerThread() const;

    // Closes the pseudo socket registered under the session id with the reason in parameter 1 (false when
    // missing); an unknown id is ignored.
    virtual void CloseSessionSocket(const flhelper::BCommand& command, uint32_t sessionId);
    // After the initialisation response over a socket connector (type 1 or 3): applies "Log_Level" and
    // "Logging" and re-installs the handler that applies their later changes. Nothing over the
    // in-process connector.
    void ReapplyLogSettings();

    void ProcessControlCommand(std::shared_ptr<flhelper::BCommand> command) override;
    void ProcessClass2Command(std::shared_ptr<flhelper::BCommand> command) override;
    void ProcessClass13Command(std::shared_ptr<flhelper::BCommand> command) override;
    // Fails the secure-network sends still waiting for their acknowledgement, then the base behaviour.
    void ReceivedDisconnectIPC(std::shared_ptr<flhelper::BCommand> command) override;
    void OnInitialised() override;

private:
    // Takes the worker thread out under the lock; the caller joins it outside.
    std::shared_ptr<std::thread> TakeWorkerThread();

    mutable flplatform::AnnotatedMutex m_workerThreadMutex{"InterProcessShared::workerThread"};
    std::shared_ptr<std::thread> m_workerThread FL_GUARDED_BY(m_workerThreadMutex);
    std::atomic<int64_t> m_intraStartLimitMilliseconds{DefaultIntraStartLimitSeconds * 1000};
};

}  // namespace flshared
