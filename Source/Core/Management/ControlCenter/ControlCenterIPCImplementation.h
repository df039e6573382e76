#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/RouterCommand/RCmdAckContent.h"
#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/CallbackMap/IPCCallbackMap.h"
#include "Core/Management/ControlCenter/ControlCenterImplementationInterface.h"

namespace flinterprocessbase::DeviceManagement {

// The application side of the control center: every operation becomes one control-center message to the
// network side over the process-wide inter-process object; answers, forwarded packets and acknowledgements
// come back through DispatchPacket.
//
// Threads: requests may come from any thread; incoming messages arrive on the IPC layer's dispatching thread
// and subscribers and answer callbacks run there, synchronously. Each registry, answer table, the result
// callback map and the account-information source has its own mutex; no two are held together and no
// callback runs under a lock.
class ControlCenterIPCImplementation
    : public flclientbase::DeviceManagement::ControlCenterImplementationInterface,
      public std::enable_shared_from_this<ControlCenterIPCImplementation> {
    struct Token {};

public:
    // Returns the current AccountInfo, or nothing.
    using AccountInformationSource = std::function<std::shared_ptr<AccountInfo>()>;

    // The process-wide object, created on first use.
    static std::shared_ptr<ControlCenterIPCImplementation> GetInstance();
    // Tests only: drops the process-wide object, so the next GetInstance makes a fresh one.
    static void ResetForTests();

    explicit ControlCenterIPCImplementation(Token);
    ~ControlCenterIPCImplementation() override;

    std::shared_ptr<ControlCenterImplementationInterface> QueryServiceSide() override;
    void SendPacket(int32_t value, const flhelper::BCommand& command, ResultCallback resultCallback,
                    std::shared_ptr<AccountInfo> account) override;
    void SendPacketWithArgument(int32_t value, const flhelper::BCommand& command,
                                ResultCallback resultCallback, int32_t argument,
                                std::shared_ptr<AccountInfo> account) override;
    void SendAccountRequest(int32_t value, const flhelper::BCommand& command,
                            std::shared_ptr<AccountInfo> account, AccountCallback accountCallback,
                            ResultCallback resultCallback) override;
    void SendIdentityRequest(int32_t a, int32_t b, int32_t c, const boost::uuids::uuid& id,
                             const flhelper::BCommand& command, ResultCallback resultCallback) override;
    void SendKeyRequest(int32_t a, uint32_t b, uint32_t c, std::shared_ptr<flencrypt::ICryptoKey> key,
                        BoolIntCallback callback) override;
    void SetOptionFlags(int32_t first, int32_t second) override;
    void DeleteAllManagers(BoolIntCallback callback) override;
    void ServiceSideHook() override;
    void SetSwitch(bool on, BoolIntCallback callback) override;
    void LookupKeyFlags(const boost::uuids::uuid& id, KeyFlagsCallback callback) override;
    void GetKey(const boost::uuids::uuid& id, KeyCallback callback) override;
    void QuerySwitch(SwitchCallback callback) override;
    void SendValuePair(int32_t first, int32_t second) override;
    flstd::SignalConnection RegisterManagedDeviceCallback(uint8_t commandClass, uint8_t commandType,
                                                          PacketSlot slot) override;
    std::shared_ptr<NetworkCallbackHandleBase> RegisterPacketCallback(uint8_t commandClass,
                                                                      uint8_t commandType,
                                                                      PacketSlot slot) override;

    // Handles one control-center message from the network side.
    void DispatchPacket(const flhelper::BCommand& message);

    // After an IPC restart: fails every pending result callback with "IPC not available" and empties both
    // registries. The answer tables and the account-information source stay.
    void Reset();

    // Tests only. No account-information source is installed in this program, so managed-device commands
    // are dropped. Decrypting one proves only that it was made for the account's public key, not who sent
    // it: a future source must come with subscribers that authenticate the sender.
    void SetAccountInformationSourceForTests(AccountInformationSource source);

private:
    using PacketSignal = flstd::DirectSignal<void(const CallbackData&)>;
    using PacketKey = std::tuple<uint8_t, uint8_t, boost::uuids::uuid>;
    using ManagedDeviceKey = std::tuple<uint8_t, uint8_t>;

    // Pending answers by callback ID, each table under its own mutex.
    template <typename Callback>
    class AnswerTable {
    public:
        boost::uuids::uuid Add(Callback callback);
        // The entry of the ID, taken out; empty when there is none.
        Callback Take(const boost::uuids::uuid& id);

    private:
        std::mutex m_mutex;
        std::map<boost::uuids::uuid, Callback> m_entries;
    };

    // Sends to the network side; false when the message was refused (or there is no IPC object).
    static bool Send(flhelper::BCommand& message, bool onlyWhenRunning);
    // Registers a non-empty result callback and adds its ID as the parameter; 0 when there is none.
    uint32_t AddResultCallback(flhelper::BCommand& message, uint8_t parameter,
                               const ResultCallback& callback);
    // Sends a request with a result callback; fails the callback at once when sending fails.
    bool SendWithResult(flhelper::BCommand& message, uint32_t resultId);
    // Sends a request whose answer goes to the table's entry `answerId`; when sending fails no answer will
    // come, so the entry is taken back and its callback gets `failure` at once.
    template <typename Callback, typename... Failure>
    static void SendWithAnswer(flhelper::BCommand& message, AnswerTable<Callback>& table,
                               const boost::uuids::uuid& answerId, Failure... failure);

    void HandlePacket(const flhelper::BCommand& message);
    // Reports the acknowledgement of a forwarded packet to the network side.
    static void HandlePacketAck(uint32_t ackId, const boost::uuids::uuid& callbackId,
                                const flhelper::RCmdAckContent& content);
    void HandleManagedDeviceCommand(CallbackData data);
    void HandleGetKeyCallback(const flhelper::BCommand& message);
    void ForgetPacketCallback(const PacketKey& key);

    std::mutex m_packetMutex;
    std::map<PacketKey, std::shared_ptr<PacketSignal>> m_packetSignals;

    std::mutex m_managedDeviceMutex;
    std::map<ManagedDeviceKey, std::shared_ptr<PacketSignal>> m_managedDeviceSignals;

    IPCCallbackMap m_resultCallbacks;

    AnswerTable<AccountCallback> m_accountAnswers;
    AnswerTable<KeyCallback> m_keyAnswers;
    AnswerTable<KeyFlagsCallback> m_keyFlagAnswers;
    AnswerTable<SwitchCallback> m_switchQueryAnswers;
    AnswerTable<BoolIntCallback> m_keyRequestAnswers;
    AnswerTable<BoolIntCallback> m_deleteManagersAnswers;
    AnswerTable<BoolIntCallback> m_switchSetAnswers;

    std::mutex m_accountSourceMutex;
    AccountInformationSource m_accountSource;
};

}  // namespace flinterprocessbase::DeviceManagement
