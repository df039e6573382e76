#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <map>
#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/SecureNetwork/ISecureNetworkIPC.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flinterprocessbase {

// The secure channel of the network side, reached from another process over the process-wide IPC object:
// sends travel as class-1 type-75 commands and are acknowledged by type 76; registrations for a command
// class travel as types 78 (register) and 79 (unregister), received commands arrive as type 80 and are
// acknowledged by type 81. One instance exists per process while somebody holds it.
//
// Sends and registrations may come from any thread. The type-76 and type-80 commands are handed in by
// the IPC object's handlers (HandleAcknowledge, HandleBCmdCallback) and run their callbacks on that thread.
// Callbacks never run under the object's locks.
class SecureNetwork : public ISecureNetworkIPC, public std::enable_shared_from_this<SecureNetwork> {
public:
    // The IPC commands, all of class 1, to and from the network side (process type 1).
    static constexpr uint8_t CommandClass = 1;
    static constexpr uint8_t TypeSend = 75;
    static constexpr uint8_t TypeAcknowledge = 76;
    static constexpr uint8_t TypeRegister = 78;
    static constexpr uint8_t TypeUnregister = 79;
    static constexpr uint8_t TypeDelivery = 80;
    static constexpr uint8_t TypeDeliveryAcknowledge = 81;
    static constexpr uint32_t NetworkSideMask = 1;
    // Payload type of a serialised command.
    static constexpr uint32_t PayloadTypeBCommand = 2;
    // The envelope of a delivery (type 80, parameter 2).
    static constexpr uint8_t EnvelopeCommandClass = 17;
    static constexpr uint8_t EnvelopeCommandType = 1;

    // Use GetInstance.
    SecureNetwork();
    SecureNetwork(const SecureNetwork&) = delete;
    SecureNetwork& operator=(const SecureNetwork&) = delete;
    // Fails the acknowledgements still pending (CancelAll).
    ~SecureNetwork() override;

    // The process's instance: the existing one while somebody holds it, else a new one. Never empty.
    static std::shared_ptr<SecureNetwork> GetInstance();
    // The existing instance, or empty when nobody holds one; never makes one.
    static std::shared_ptr<SecureNetwork> GetExistingInstance();

    void SendBCommand(uint32_t targetId, const flhelper::BCommand& command,
                      SendCompletion completion) override;
    void SendPayload(uint32_t targetId, uint32_t payloadType, const flstd::ByteArrayWrapper& bytes,
                     SendCompletion completion) override;
    // Numbers the acknowledgement (0, 1, ...) and sends type 75 to the network side; the context's
    // SendTimeoutKey becomes parameter 5 in whole milliseconds. When there is no IPC object, or it refuses
    // the command, the completion is called at once with "ManagedDevice" 16 ("IPC not available").
    void SendPacket(uint32_t targetId, uint32_t payloadType, const flstd::ByteArrayWrapper& bytes,
                    SendCompletion completion, const flsecurenetwork::Context& context) override;
    // Always empty.
    std::shared_ptr<flsecurenetwork::ISecureNetworkTransport> GetTransport() override;
    // Sends type 78 with a new random registration id; empty when there is no IPC object or it refuses.
    std::shared_ptr<NetworkCallbackHandleBase> RegisterBCommandCallback(uint8_t commandClass,
                                                                        ReceiveCallback callback) override;

    // A type-76 command: calls and forgets the acknowledgement it names. An unknown or already answered id
    // calls nothing.
    void HandleAcknowledge(const flhelper::BCommand& command);
    // A type-80 command: hands the received command to the callbacks of its registration and acknowledges
    // it with type 81 (result 6, "not handled", unless a callback set another).
    void HandleBCmdCallback(const flhelper::BCommand& command);

    // Takes every pending acknowledgement out and calls each, in ascending id order, with "ManagedDevice"
    // 16 ("IPC not available") and an empty command: for when the IPC channel goes away. Sends made
    // meanwhile stay pending.
    void CancelAll();

    // How many acknowledgements and registrations are kept.
    std::size_t PendingAcknowledgementCount() const;
    std::size_t RegistrationCount() const;

    // The type-79 command for the registration id.
    static flhelper::BCommand MakeUnregisterCommand(const boost::uuids::uuid& registrationId);

private:
    using ReceiveSignal = flstd::DirectSignal<void(flsecurenetwork::SecureNetworkData)>;

    void Fail(SendCompletion completion);
    void ForgetRegistration(const boost::uuids::uuid& registrationId);

    mutable flplatform::AnnotatedMutex m_acknowledgementMutex{"SecureNetwork::acknowledgements"};
    std::map<uint32_t, SendCompletion> m_acknowledgements FL_GUARDED_BY(m_acknowledgementMutex);
    uint32_t m_nextAcknowledgementId FL_GUARDED_BY(m_acknowledgementMutex) = 0;

    mutable flplatform::AnnotatedMutex m_registrationMutex{"SecureNetwork::registrations"};
    std::map<boost::uuids::uuid, std::shared_ptr<ReceiveSignal>> m_registrations
        FL_GUARDED_BY(m_registrationMutex);
};

}  // namespace flinterprocessbase
