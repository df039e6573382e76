#include "Core/InterProcess/SecureNetwork/SecureNetwork.h"

#include <boost/format.hpp>
#include <exception>
#include <utility>

#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/CRCmdAck.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/SecureNetwork/NetworkCallbackHandle.h"
#include "Core/Management/ClientBase/CategoryParseError.h"
#include "Core/Management/ClientBase/ErrorCategoryParser.h"
#include "Core/SecureNetwork/Interface/SecureNetworkContextKeys.h"
#include "Platform/Threads/MutexLock.h"

namespace flinterprocessbase {

namespace {

// "IPC not available" of the "ManagedDevice" category.
constexpr int kIpcNotAvailable = 16;

// Parameters of the type-75 send.
constexpr uint8_t kSendPayload = 1;
constexpr uint8_t kSendTarget = 2;
constexpr uint8_t kSendAcknowledgementId = 3;
constexpr uint8_t kSendPayloadType = 4;
constexpr uint8_t kSendTimeout = 5;
// Of the type-76 acknowledgement.
constexpr uint8_t kAckAnswer = 1;
constexpr uint8_t kAckId = 2;
constexpr uint8_t kAckErrorValue = 3;
constexpr uint8_t kAckErrorCategory = 4;
// Of the types 78, 79 and 80.
constexpr uint8_t kRegistrationId = 1;
constexpr uint8_t kRegisterCommandClass = 2;
constexpr uint8_t kDeliveryEnvelope = 2;
// Of the delivery's envelope.
constexpr uint8_t kEnvelopeSender = 1;
constexpr uint8_t kEnvelopeTarget = 2;
constexpr uint8_t kEnvelopeCommand = 3;
constexpr uint8_t kEnvelopeThird = 4;
constexpr uint8_t kEnvelopeDeliveryId = 5;
// Of the type-81 delivery acknowledgement.
constexpr uint8_t kDeliveryAckId = 1;
constexpr uint8_t kDeliveryAckResult = 2;
constexpr uint8_t kDeliveryAckAnswer = 3;

flplatform::AnnotatedMutex g_instanceMutex{"SecureNetwork::instance"};
std::weak_ptr<SecureNetwork> g_instance FL_GUARDED_BY(g_instanceMutex);

// The command the bytes hold; an empty command when they do not parse completely.
flhelper::BCommand ParseCommand(const flstd::ByteArrayWrapper& bytes) {
    flhelper::BCommand command;
    if (!command.TryDeserializeByteArray(bytes)) return flhelper::BCommand();
    return command;
}

uint32_t SendToNetworkSide(flhelper::BCommand& command) {
    const auto ipc = InterProcessHolder::Get();
    if (!ipc) return 0;
    return ipc->SendCommand(command, SecureNetwork::NetworkSideMask, {}, 0, false);
}

}  // namespace

SecureNetwork::SecureNetwork() { FL_LOG(LogLevelInfo, L"InterProcessBase::SecureNetwork created"); }

SecureNetwork::~SecureNetwork() {
    CancelAll();
    FL_LOG(LogLevelInfo, L"interprocessbase::SecureNetwork destroyed");
}

std::shared_ptr<SecureNetwork> SecureNetwork::GetInstance() {
    flplatform::MutexLock lock(g_instanceMutex);
    if (auto existing = g_instance.lock()) return existing;
    auto created = std::make_shared<SecureNetwork>();
    g_instance = created;
    return created;
}

std::shared_ptr<SecureNetwork> SecureNetwork::GetExistingInstance() {
    flplatform::MutexLock lock(g_instanceMutex);
    return g_instance.lock();
}

void SecureNetwork::SendBCommand(uint32_t targetId, const flhelper::BCommand& command,
                                 SendCompletion completion) {
    SendPacket(targetId, PayloadTypeBCommand, command.Serialize(), std::move(completion),
               flsecurenetwork::Context());
}

void SecureNetwork::SendPayload(uint32_t targetId, uint32_t payloadType, const flstd::ByteArrayWrapper& bytes,
                                SendCompletion completion) {
    SendPacket(targetId, payloadType, bytes, std::move(completion), flsecurenetwork::Context());
}

void SecureNetwork::SendPacket(uint32_t targetId, uint32_t payloadType, const flstd::ByteArrayWrapper& bytes,
                               SendCompletion completion, const flsecurenetwork::Context& context) {
    uint32_t acknowledgementId = 0;
    {
        flplatform::MutexLock lock(m_acknowledgementMutex);
        acknowledgementId = m_nextAcknowledgementId++;
        m_acknowledgements[acknowledgementId] = std::move(completion);
    }

    flhelper::BCommand command(TypeSend, CommandClass);
    command.AddParamByteArray(kSendPayload, bytes);
    command.AddParamUInt32(kSendTarget, targetId);
    command.AddParamUInt32(kSendAcknowledgementId, acknowledgementId);
    command.AddParamUInt32(kSendPayloadType, payloadType);
    if (flsecurenetwork::Context::Contains(context, flsecurenetwork::SendTimeoutKey)) {
        const auto timeout = flsecurenetwork::Context::Get(context, flsecurenetwork::SendTimeoutKey);
        command.AddParamUInt64(kSendTimeout, static_cast<uint64_t>(timeout.total_microseconds() / 1000));
    }

    if (SendToNetworkSide(command) != 0) return;

    // Nothing will ever answer a command that did not leave: the caller learns it now instead of never.
    SendCompletion unsent;
    {
        flplatform::MutexLock lock(m_acknowledgementMutex);
        const auto found = m_acknowledgements.find(acknowledgementId);
        if (found == m_acknowledgements.end()) return;
        unsent = std::move(found->second);
        m_acknowledgements.erase(found);
    }
    Fail(std::move(unsent));
}

std::shared_ptr<flsecurenetwork::ISecureNetworkTransport> SecureNetwork::GetTransport() { return nullptr; }

std::shared_ptr<NetworkCallbackHandleBase> SecureNetwork::RegisterBCommandCallback(uint8_t commandClass,
                                                                                   ReceiveCallback callback) {
    const boost::uuids::uuid registrationId = GenerateRandomUuid();
    flhelper::BCommand command(TypeRegister, CommandClass);
    command.AddParamUuid(kRegistrationId, registrationId);
    command.AddParamUInt32(kRegisterCommandClass, commandClass);
    FL_LOG_FORMAT(LogLevelVerbose,
                  boost::wformat(L"SecureNetwork::RegisterBCommandCallback(): CC: %1%, RegistrationID: %2%") %
                      static_cast<unsigned>(commandClass) % UuidToString(registrationId, UuidFormPlain));

    // Connected before the registration leaves, so a delivery that follows at once finds the callback.
    flstd::SignalConnection connection;
    {
        flplatform::MutexLock lock(m_registrationMutex);
        auto& signal = m_registrations[registrationId];
        if (!signal) signal = std::make_shared<ReceiveSignal>();
        connection = signal->Connect(std::move(callback));
    }
    if (SendToNetworkSide(command) == 0) {
        connection.Disconnect();
        ForgetRegistration(registrationId);
        return nullptr;
    }
    return std::make_shared<NetworkCallbackHandle>(std::move(connection), registrationId,
                                                   [weakSelf = weak_from_this(), registrationId] {
                                                       if (const auto self = weakSelf.lock())
                                                           self->ForgetRegistration(registrationId);
                                                   });
}

void SecureNetwork::HandleAcknowledge(const flhelper::BCommand& command) {
    const auto [idLength, acknowledgementId] = command.GetParamUInt32(kAckId);
    if (idLength != sizeof(uint32_t)) {
        // Without its id the acknowledgement cannot be matched; guessing 0 would answer a stranger's send.
        FL_LOG(LogLevelError, L"SecureNetwork::HandleAcknowledge(): no acknowledgement id");
        return;
    }
    const flhelper::BCommand answer = ParseCommand(command.GetParam(kAckAnswer));
    const uint32_t value = command.GetParamUInt32(kAckErrorValue).second;
    const std::string categoryName = command.GetParamNarrowString(kAckErrorCategory).second;
    boost::system::error_code error;
    try {
        error = flclientbase::ParseErrorCategory(categoryName, static_cast<int>(value));
    } catch (const flclientbase::CategoryParseError& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"SecureNetwork::HandleAcknowledge", exception);
        error = boost::system::error_code(0, boost::system::system_category());
    }

    SendCompletion completion;
    {
        flplatform::MutexLock lock(m_acknowledgementMutex);
        const auto found = m_acknowledgements.find(acknowledgementId);
        if (found == m_acknowledgements.end()) return;
        completion = std::move(found->second);
        m_acknowledgements.erase(found);
    }
    if (completion) completion(error, answer);
}

void SecureNetwork::HandleBCmdCallback(const flhelper::BCommand& command) {
    const boost::uuids::uuid registrationId = command.GetParamUuid(kRegistrationId).second;
    flhelper::BCommand envelope;
    if (!envelope.TryDeserializeByteArray(command.GetParam(kDeliveryEnvelope))) {
        // Its delivery id is unknown, so no acknowledgement can name it.
        FL_LOG(LogLevelError, L"SecureNetwork::HandleBCmdCallback(): envelope does not parse");
        return;
    }

    flsecurenetwork::SecureNetworkData data(envelope.GetParamUInt32(kEnvelopeSender).second,
                                            envelope.GetParamUInt32(kEnvelopeTarget).second,
                                            ParseCommand(envelope.GetParam(kEnvelopeCommand)));
    data.serialNumber = envelope.GetParamUInt32(kEnvelopeThird).second;
    const uint32_t deliveryId = envelope.GetParamUInt32(kEnvelopeDeliveryId).second;
    const unsigned receivedClass = data.command.GetCommandClass();
    data.acknowledgement = flhelper::CRCmdAck::Create(
        [deliveryId, registrationId, receivedClass](const flhelper::RCmdAckContent& content) {
            try {
                const auto result = static_cast<uint32_t>(content.Result);
                if (content.Result == flrcmd::AckResult::NotHandled) {
                    FL_LOG_FORMAT(LogLevelWarning,
                                  boost::wformat(L"SecureNetwork::HandleBCmdCallback(): Not handled, "
                                                 L"RegistrationID: %1%, CC: %2%") %
                                      UuidToString(registrationId, UuidFormPlain) % receivedClass);
                }
                flhelper::BCommand acknowledgement(TypeDeliveryAcknowledge, CommandClass);
                acknowledgement.AddParamUInt32(kDeliveryAckId, deliveryId);
                acknowledgement.AddParamUInt32(kDeliveryAckResult, result);
                acknowledgement.AddParamByteArray(kDeliveryAckAnswer, content.AnswerData);
                SendToNetworkSide(acknowledgement);
            } catch (const std::exception& exception) {
                // The acknowledgement may complete inside a destructor: nothing may leave it.
                LogException(L"SecureNetwork::HandleBCmdCallback(): acknowledgement not sent", exception);
            }
        });

    std::shared_ptr<ReceiveSignal> signal;
    {
        flplatform::MutexLock lock(m_registrationMutex);
        const auto found = m_registrations.find(registrationId);
        if (found != m_registrations.end()) signal = found->second;
    }
    if (signal) signal->Emit(data);
    // Leaving drops this copy: unless a callback kept one or set a result, the delivery is acknowledged
    // as not handled here.
}

void SecureNetwork::CancelAll() {
    std::map<uint32_t, SendCompletion> taken;
    {
        flplatform::MutexLock lock(m_acknowledgementMutex);
        taken.swap(m_acknowledgements);
    }
    for (auto& [id, completion] : taken) Fail(std::move(completion));
}

std::size_t SecureNetwork::PendingAcknowledgementCount() const {
    flplatform::MutexLock lock(m_acknowledgementMutex);
    return m_acknowledgements.size();
}

std::size_t SecureNetwork::RegistrationCount() const {
    flplatform::MutexLock lock(m_registrationMutex);
    return m_registrations.size();
}

flhelper::BCommand SecureNetwork::MakeUnregisterCommand(const boost::uuids::uuid& registrationId) {
    flhelper::BCommand command(TypeUnregister, CommandClass);
    command.AddParamUuid(kRegistrationId, registrationId);
    return command;
}

void SecureNetwork::Fail(SendCompletion completion) {
    if (!completion) return;
    completion(flhelper::DeviceManagement::MakeErrorCode(kIpcNotAvailable), flhelper::BCommand());
}

void SecureNetwork::ForgetRegistration(const boost::uuids::uuid& registrationId) {
    std::shared_ptr<ReceiveSignal> dropped;
    {
        flplatform::MutexLock lock(m_registrationMutex);
        const auto found = m_registrations.find(registrationId);
        if (found == m_registrations.end()) return;
        dropped = std::move(found->second);
        m_registrations.erase(found);
    }
}

}  // namespace flinterprocessbase
