#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"

#include <boost/format.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <exception>
#include <utility>

#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"
#include "Core/Helper/Crypto/Cipher/CipherRSA.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/RouterCommand/CRCmdAck.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Management/ControlCenter/ControlCenterCallbackHandle.h"
#include "Core/Management/ControlCenter/ControlCenterMessage.h"

namespace flinterprocessbase::DeviceManagement {

namespace {

using namespace flinterprocessbase::controlcenter;

// The managed-device command that arrives encrypted for the account.
constexpr uint8_t kManagedDeviceClass = 14;
constexpr uint8_t kManagedDeviceType = 31;
// What the answers of functions 8 and 17 always pass as their second value.
constexpr int32_t kSetAnswerValue = 8;
// "IPC not available" and "Invalid parameter" of the "ManagedDevice" category.
constexpr int kIpcNotAvailable = 16;
constexpr int kInvalidParameter = 4;

std::mutex g_instanceMutex;
std::shared_ptr<ControlCenterIPCImplementation> g_instance;

boost::uuids::uuid ReadUuid(const flhelper::BCommand& message, uint8_t id) {
    const auto [length, value] = message.GetParamUuid(id);
    return length == 16 ? value : boost::uuids::uuid{};
}

bool ReadBool(const flhelper::BCommand& message, uint8_t id) { return message.GetParamBool(id).second; }

std::wstring UuidText(const boost::uuids::uuid& id) { return flstd::Utf8ToWide(boost::uuids::to_string(id)); }

}  // namespace

template <typename Callback>
boost::uuids::uuid ControlCenterIPCImplementation::AnswerTable<Callback>::Add(Callback callback) {
    std::lock_guard lock(m_mutex);
    boost::uuids::uuid id = ::GenerateRandomUuid();
    while (m_entries.count(id) != 0) id = ::GenerateRandomUuid();
    m_entries.emplace(id, std::move(callback));
    return id;
}

template <typename Callback>
Callback ControlCenterIPCImplementation::AnswerTable<Callback>::Take(const boost::uuids::uuid& id) {
    std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) return {};
    Callback callback = std::move(found->second);
    m_entries.erase(found);
    return callback;
}

std::shared_ptr<ControlCenterIPCImplementation> ControlCenterIPCImplementation::GetInstance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_shared<ControlCenterIPCImplementation>(Token{});
    return g_instance;
}

void ControlCenterIPCImplementation::ResetForTests() {
    std::shared_ptr<ControlCenterIPCImplementation> instance;
    {
        std::lock_guard lock(g_instanceMutex);
        instance = std::move(g_instance);
    }
}

ControlCenterIPCImplementation::ControlCenterIPCImplementation(Token) {}

ControlCenterIPCImplementation::~ControlCenterIPCImplementation() = default;

std::shared_ptr<flclientbase::DeviceManagement::ControlCenterImplementationInterface>
ControlCenterIPCImplementation::QueryServiceSide() {
    FL_LOG(LogLevelWarning, L"This function should not be called from the GUI side");
    return nullptr;
}

bool ControlCenterIPCImplementation::Send(flhelper::BCommand& message, bool onlyWhenRunning) {
    const auto ipc = InterProcessHolder::Get();
    if (!ipc) return false;
    return ipc->SendCommand(message, NetworkSideMask, {}, 0, onlyWhenRunning) != 0;
}

uint32_t ControlCenterIPCImplementation::AddResultCallback(flhelper::BCommand& message, uint8_t parameter,
                                                           const ResultCallback& callback) {
    if (!callback) return 0;
    const uint32_t id = m_resultCallbacks.Register(callback);
    message.AddParamInt32(parameter, static_cast<int32_t>(id));
    return id;
}

bool ControlCenterIPCImplementation::SendWithResult(flhelper::BCommand& message, uint32_t resultId) {
    if (Send(message, true)) return true;
    if (resultId != 0) {
        m_resultCallbacks.Invoke(resultId, flhelper::DeviceManagement::MakeErrorCode(kIpcNotAvailable),
                                 flhelper::BCommand());
    }
    return false;
}

template <typename Callback, typename... Failure>
void ControlCenterIPCImplementation::SendWithAnswer(flhelper::BCommand& message, AnswerTable<Callback>& table,
                                                    const boost::uuids::uuid& answerId, Failure... failure) {
    if (Send(message, false)) return;
    if (const Callback pending = table.Take(answerId)) pending(failure...);
}

void ControlCenterIPCImplementation::SendPacket(int32_t value, const flhelper::BCommand& command,
                                                ResultCallback resultCallback,
                                                std::shared_ptr<AccountInfo> account) {
    flhelper::BCommand message = MakeMessage(FunctionSendPacket);
    message.AddParamInt32(2, value);
    message.AddParamByteArray(3, command.Serialize());
    const uint32_t resultId = AddResultCallback(message, 4, resultCallback);
    if (account) message.AddParamByteArray(5, account->Serialize());
    SendWithResult(message, resultId);
}

void ControlCenterIPCImplementation::SendPacketWithArgument(int32_t value, const flhelper::BCommand& command,
                                                            ResultCallback resultCallback, int32_t argument,
                                                            std::shared_ptr<AccountInfo> account) {
    flhelper::BCommand message = MakeMessage(FunctionSendPacketWithArgument);
    message.AddParamInt32(2, value);
    message.AddParamByteArray(3, command.Serialize());
    const uint32_t resultId = AddResultCallback(message, 4, resultCallback);
    message.AddParamInt32(5, argument);
    if (account) message.AddParamByteArray(6, account->Serialize());
    SendWithResult(message, resultId);
}

void ControlCenterIPCImplementation::SendAccountRequest(int32_t value, const flhelper::BCommand& command,
                                                        std::shared_ptr<AccountInfo> account,
                                                        AccountCallback accountCallback,
                                                        ResultCallback resultCallback) {
    if (!account) {
        // The network side needs the account to answer; nothing is sent without one.
        FL_LOG(LogLevelError,
               L"ControlCenterIPCImplementation::SendAccountRequest(): no account information");
        if (resultCallback) {
            resultCallback(flhelper::DeviceManagement::MakeErrorCode(kInvalidParameter),
                           flhelper::BCommand());
        }
        if (accountCallback) accountCallback(nullptr, false);
        return;
    }
    flhelper::BCommand message = MakeMessage(FunctionAccountRequest);
    message.AddParamInt32(2, value);
    message.AddParamByteArray(3, command.Serialize());
    message.AddParamByteArray(4, account->Serialize());
    const uint32_t resultId = AddResultCallback(message, 5, resultCallback);
    std::optional<boost::uuids::uuid> accountId;
    if (accountCallback) {
        accountId = m_accountAnswers.Add(std::move(accountCallback));
        message.AddParamUuid(6, *accountId);
    }
    if (SendWithResult(message, resultId) || !accountId) return;
    if (const AccountCallback pending = m_accountAnswers.Take(*accountId)) pending(nullptr, false);
}

void ControlCenterIPCImplementation::SendIdentityRequest(int32_t a, int32_t b, int32_t c,
                                                         const boost::uuids::uuid& id,
                                                         const flhelper::BCommand& command,
                                                         ResultCallback resultCallback) {
    flhelper::BCommand message = MakeMessage(FunctionIdentityRequest);
    message.AddParamByteArray(2, command.Serialize());
    message.AddParamInt32(3, a);
    message.AddParamInt32(4, b);
    message.AddParamInt32(5, c);
    message.AddParamUuid(6, id);
    const uint32_t resultId = AddResultCallback(message, 7, resultCallback);
    SendWithResult(message, resultId);
}

void ControlCenterIPCImplementation::SendKeyRequest(int32_t a, uint32_t b, uint32_t c,
                                                    std::shared_ptr<flencrypt::ICryptoKey> key,
                                                    BoolIntCallback callback) {
    flhelper::BCommand message = MakeMessage(FunctionKeyRequest);
    message.AddParamInt32(2, a);
    message.AddParamUInt32(3, b);
    message.AddParamUInt32(4, c);
    if (key) message.AddParamByteArray(5, key->ExportPublicKey());
    const boost::uuids::uuid answerId = m_keyRequestAnswers.Add(std::move(callback));
    message.AddParamUuid(6, answerId);
    SendWithAnswer(message, m_keyRequestAnswers, answerId, false, int32_t{0});
}

void ControlCenterIPCImplementation::SetOptionFlags(int32_t first, int32_t second) {
    flhelper::BCommand message = MakeMessage(FunctionSetOptionFlags);
    message.AddParamInt32(2, first);
    message.AddParamInt32(3, second);
    Send(message, false);
}

void ControlCenterIPCImplementation::DeleteAllManagers(BoolIntCallback callback) {
    flhelper::BCommand message = MakeMessage(FunctionDeleteAllManagers);
    const boost::uuids::uuid answerId = m_deleteManagersAnswers.Add(std::move(callback));
    message.AddParamUuid(2, answerId);
    SendWithAnswer(message, m_deleteManagersAnswers, answerId, false, int32_t{0});
}

void ControlCenterIPCImplementation::ServiceSideHook() {}

void ControlCenterIPCImplementation::SetSwitch(bool on, BoolIntCallback callback) {
    flhelper::BCommand message = MakeMessage(FunctionSetSwitch);
    const boost::uuids::uuid answerId = m_switchSetAnswers.Add(std::move(callback));
    message.AddParamUuid(2, answerId);
    message.AddParamBool(3, on);
    SendWithAnswer(message, m_switchSetAnswers, answerId, false, int32_t{0});
}

void ControlCenterIPCImplementation::LookupKeyFlags(const boost::uuids::uuid& id, KeyFlagsCallback callback) {
    flhelper::BCommand message = MakeMessage(FunctionLookupKeyFlags);
    const boost::uuids::uuid answerId = m_keyFlagAnswers.Add(std::move(callback));
    message.AddParamUuid(2, answerId);
    message.AddParamUuid(3, id);
    SendWithAnswer(message, m_keyFlagAnswers, answerId, uint32_t{0});
}

void ControlCenterIPCImplementation::GetKey(const boost::uuids::uuid& id, KeyCallback callback) {
    flhelper::BCommand message = MakeMessage(FunctionGetKey);
    const boost::uuids::uuid answerId = m_keyAnswers.Add(std::move(callback));
    message.AddParamUuid(2, answerId);
    message.AddParamUuid(3, id);
    SendWithAnswer(message, m_keyAnswers, answerId, std::shared_ptr<flencrypt::ICryptoKey>());
}

void ControlCenterIPCImplementation::QuerySwitch(SwitchCallback callback) {
    flhelper::BCommand message = MakeMessage(FunctionQuerySwitch);
    const boost::uuids::uuid answerId = m_switchQueryAnswers.Add(std::move(callback));
    message.AddParamUuid(2, answerId);
    SendWithAnswer(message, m_switchQueryAnswers, answerId, false);
}

void ControlCenterIPCImplementation::SendValuePair(int32_t first, int32_t second) {
    flhelper::BCommand message = MakeMessage(FunctionSendValuePair);
    message.AddParamInt32(2, second);
    message.AddParamInt32(3, first);
    Send(message, false);
}

flstd::SignalConnection ControlCenterIPCImplementation::RegisterManagedDeviceCallback(uint8_t commandClass,
                                                                                      uint8_t commandType,
                                                                                      PacketSlot slot) {
    std::lock_guard lock(m_managedDeviceMutex);
    auto& signal = m_managedDeviceSignals[ManagedDeviceKey(commandClass, commandType)];
    if (!signal) signal = std::make_shared<PacketSignal>();
    return signal->Connect(std::move(slot));
}

std::shared_ptr<NetworkCallbackHandleBase> ControlCenterIPCImplementation::RegisterPacketCallback(
    uint8_t commandClass, uint8_t commandType, PacketSlot slot) {
    const boost::uuids::uuid callbackId = ::GenerateRandomUuid();
    flhelper::BCommand message = MakeMessage(FunctionRegisterPacketCallback);
    message.AddParamInt32(2, commandClass);
    message.AddParamUInt8(3, commandType);
    message.AddParamUuid(4, callbackId);
    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(L"ControlCenterIPCImplementation::RegisterPacketCallback(): CC: %1%, CT: %2%, "
                       L"CallbackID: %3%") %
            static_cast<unsigned>(commandClass) % static_cast<unsigned>(commandType) % UuidText(callbackId));
    const PacketKey key(commandClass, commandType, callbackId);
    flstd::SignalConnection connection;
    {
        std::lock_guard lock(m_packetMutex);
        auto& signal = m_packetSignals[key];
        if (!signal) signal = std::make_shared<PacketSignal>();
        connection = signal->Connect(std::move(slot));
    }
    if (!Send(message, false)) {
        connection.Disconnect();
        ForgetPacketCallback(key);
        return nullptr;
    }
    std::weak_ptr<ControlCenterIPCImplementation> weakSelf = weak_from_this();
    return std::make_shared<ControlCenterCallbackHandle>(commandClass, commandType, callbackId,
                                                         std::move(connection), [weakSelf, key] {
                                                             if (const auto self = weakSelf.lock()) {
                                                                 self->ForgetPacketCallback(key);
                                                             }
                                                         });
}

void ControlCenterIPCImplementation::ForgetPacketCallback(const PacketKey& key) {
    std::shared_ptr<PacketSignal> signal;
    {
        std::lock_guard lock(m_packetMutex);
        const auto found = m_packetSignals.find(key);
        if (found == m_packetSignals.end()) return;
        signal = std::move(found->second);
        m_packetSignals.erase(found);
    }
}

void ControlCenterIPCImplementation::DispatchPacket(const flhelper::BCommand& message) {
    const uint32_t function = message.GetParamUInt32(1).second;
    switch (function) {
        case FunctionKeyRequest:
            if (const auto callback = m_keyRequestAnswers.Take(ReadUuid(message, 6))) {
                callback(ReadBool(message, 7), message.GetParamInt32(8).second);
            }
            return;
        case FunctionSendResult:
            m_resultCallbacks.HandleSendCallback(message);
            return;
        case FunctionPacket:
            HandlePacket(message);
            return;
        case FunctionDeleteAllManagers:
            if (const auto callback = m_deleteManagersAnswers.Take(ReadUuid(message, 2))) {
                callback(ReadBool(message, 3), kSetAnswerValue);
            }
            return;
        case FunctionAccountAnswer:
            if (const auto callback = m_accountAnswers.Take(ReadUuid(message, 3))) {
                callback(std::make_shared<AccountInfo>(AccountInfo::Deserialize(message.GetParam(2))),
                         ReadBool(message, 4));
            }
            return;
        case FunctionGetKey:
            HandleGetKeyCallback(message);
            return;
        case FunctionLookupKeyFlags:
            if (const auto callback = m_keyFlagAnswers.Take(ReadUuid(message, 2))) {
                callback(message.GetParamUInt32(4).second);
            }
            return;
        case FunctionQuerySwitch:
            if (const auto callback = m_switchQueryAnswers.Take(ReadUuid(message, 2)))
                callback(ReadBool(message, 3));
            return;
        case FunctionSetSwitch:
            if (const auto callback = m_switchSetAnswers.Take(ReadUuid(message, 2))) {
                callback(ReadBool(message, 4), kSetAnswerValue);
            }
            return;
        default:
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(
                    L"ControlCenterIPCImplementation: Received Unexpected packed with function %1%") %
                    function);
            return;
    }
}

void ControlCenterIPCImplementation::HandlePacket(const flhelper::BCommand& message) {
    CallbackData data = CallbackData::Deserialize(message.GetParam(2));
    const boost::uuids::uuid callbackId = ReadUuid(message, 4);
    const uint32_t ackId = message.GetParamUInt32(3).second;
    if (ackId != 0) {
        data.ack = flhelper::CRCmdAck::Create([ackId, callbackId](const flhelper::RCmdAckContent& content) {
            HandlePacketAck(ackId, callbackId, content);
        });
    }
    if (!data.innerCommand && data.command && data.command->GetCommandClass() == kManagedDeviceClass &&
        data.command->GetCommandType() == kManagedDeviceType) {
        HandleManagedDeviceCommand(data);
        return;
    }
    const auto& selecting = data.innerCommand ? data.innerCommand : data.command;
    if (!selecting) return;
    std::shared_ptr<PacketSignal> signal;
    {
        std::lock_guard lock(m_packetMutex);
        const auto found = m_packetSignals.find(
            PacketKey(selecting->GetCommandClass(), selecting->GetCommandType(), callbackId));
        if (found != m_packetSignals.end()) signal = found->second;
    }
    // Without a subscriber that took charge, the acknowledgement completes as "not handled" with `data`.
    if (signal) signal->Emit(data);
}

void ControlCenterIPCImplementation::HandlePacketAck(uint32_t ackId, const boost::uuids::uuid& callbackId,
                                                     const flhelper::RCmdAckContent& content) {
    if (content.Result == flrcmd::AckResult::NotHandled) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(
                L"ControlCenterIPCImplementation::HandlePacketAck(): Not handled, CallbackID: %1%") %
                UuidText(callbackId));
    }
    const boost::system::error_code error = flrcmd::RCommandResultToErrorCode(content.Result);
    flhelper::BCommand message = IPCCallbackMap::MakeSendCommand(ackId, error, content.AnswerData);
    const auto ipc = InterProcessHolder::Get();
    if (!ipc) {
        FL_LOG(LogLevelError,
               L"ControlCenterIPCImplementation::HandlePacketAck(): IPC pointer is not initialized");
        return;
    }
    ipc->SendCommand(message, NetworkSideMask, {}, 0, false);
}

void ControlCenterIPCImplementation::HandleManagedDeviceCommand(CallbackData data) {
    AccountInformationSource source;
    {
        std::lock_guard lock(m_accountSourceMutex);
        source = m_accountSource;
    }
    const std::shared_ptr<AccountInfo> account = source ? source() : nullptr;
    if (!account || static_cast<uint32_t>(data.accountId) != account->accountId ||
        static_cast<uint32_t>(data.accountSubId) != account->accountSubId) {
        return;
    }
    flstd::ByteArrayWrapper plaintext;
    try {
        if (!account->signatureKey) throw flstd::CException("the account has no signature key");
        const flencrypt::RandomSource randomSource;
        const flencrypt::CipherRSA rsa(account->signatureKey);
        const flstd::ByteArrayWrapper keyBytes = rsa.Decrypt(data.command->GetParam(5), randomSource);
        const flencrypt::CipherAESGCM aes(std::make_shared<flencrypt::CryptoKeyAES>(false, keyBytes));
        plaintext = aes.Decrypt(data.command->GetParam(1), randomSource);
    } catch (const std::exception& error) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"ControlCenterIPCImplementation::HandleManagedDeviceCommand: Could "
                                     L"not decrypt packet from corvaneid: %1% for account %2%: %3%") %
                          data.senderId % data.accountId % flstd::Utf8ToWide(error.what()));
        return;
    }
    auto decrypted = std::make_shared<flhelper::BCommand>();
    try {
        decrypted->DeserializeByteArray(plaintext);
    } catch (const std::exception& error) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"ControlCenterIPCImplementation::HandleManagedDeviceCommand: Could "
                                     L"not parse packet from corvaneid: %1% for account %2%: %3%") %
                          data.senderId % data.accountId % flstd::Utf8ToWide(error.what()));
        return;
    }
    data.command = decrypted;
    std::shared_ptr<PacketSignal> signal;
    {
        std::lock_guard lock(m_managedDeviceMutex);
        const auto found = m_managedDeviceSignals.find(
            ManagedDeviceKey(decrypted->GetCommandClass(), decrypted->GetCommandType()));
        if (found != m_managedDeviceSignals.end()) signal = found->second;
    }
    if (signal) signal->Emit(data);
}

void ControlCenterIPCImplementation::HandleGetKeyCallback(const flhelper::BCommand& message) {
    const KeyCallback callback = m_keyAnswers.Take(ReadUuid(message, 2));
    if (!callback) return;
    std::shared_ptr<flencrypt::ICryptoKey> key;
    if (message.HasParam(4)) {
        try {
            key = std::make_shared<flencrypt::CryptoKeyRSA>(message.GetParam(4));
        } catch (const std::exception& error) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"ControlCenterIPCImplementation::HandleGetKeyCallback: Could "
                                         L"not parse Key from Command %1%") %
                              flstd::Utf8ToWide(error.what()));
        }
    }
    callback(key);
}

void ControlCenterIPCImplementation::Reset() {
    m_resultCallbacks.CancelAll();
    // The signals are dropped outside the locks; their subscribers' connections become inert.
    std::map<PacketKey, std::shared_ptr<PacketSignal>> packetSignals;
    {
        std::lock_guard lock(m_packetMutex);
        packetSignals.swap(m_packetSignals);
    }
    std::map<ManagedDeviceKey, std::shared_ptr<PacketSignal>> managedDeviceSignals;
    {
        std::lock_guard lock(m_managedDeviceMutex);
        managedDeviceSignals.swap(m_managedDeviceSignals);
    }
}

void ControlCenterIPCImplementation::SetAccountInformationSourceForTests(AccountInformationSource source) {
    std::lock_guard lock(m_accountSourceMutex);
    m_accountSource = std::move(source);
}

}  // namespace flinterprocessbase::DeviceManagement
