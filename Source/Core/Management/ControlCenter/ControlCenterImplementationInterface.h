#pragma once

#include <boost/system/error_code.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {
class CryptoKeyMAC;
class CryptoKeyRSA;
class ICryptoKey;
}  // namespace flencrypt

namespace flhelper {
class CRCmdAck;
}

namespace flinterprocessbase {
class NetworkCallbackHandleBase;
}

namespace flclientbase::DeviceManagement {

// The device-management channel between the application and the network side: packets forwarded for this
// device, the application's device-management requests and their answers. The interface has no state of its
// own; the application side's implementation speaks to the network side over the inter-process object.
class ControlCenterImplementationInterface {
public:
    // What a packet subscriber receives: the forwarded packet and where it came from. Read from the command
    // carried as parameter 2 of a forwarded-packet message.
    struct CallbackData {
        // Not interpreted on this side.
        int32_t value1 = 0;
        // The forwarded packet; for managed-device commands the decrypted command. May be empty.
        std::shared_ptr<flhelper::BCommand> command;
        // The sender's partner ID.
        int32_t senderId = 0;
        // Not interpreted on this side.
        uint32_t value11 = 0;
        // When present, its class and type select the subscribers instead of those of `command`.
        std::shared_ptr<flhelper::BCommand> innerCommand;
        // Not interpreted on this side.
        boost::uuids::uuid packetId{};
        int32_t value6 = 0;
        // The account the packet belongs to.
        int32_t accountId = 0;
        int32_t accountSubId = 0;
        // Present when the network side asked for an acknowledgement; a subscriber that takes charge of the
        // packet sets its result.
        std::shared_ptr<flhelper::CRCmdAck> ack;
        // Not interpreted on this side; present only when they arrived 4 bytes long.
        std::optional<uint32_t> value9;
        std::optional<uint32_t> value10;

        // Reads the record from the wire form. A malformed command (the record's or an inner one) is logged
        // and leaves the fields read before it.
        static CallbackData Deserialize(const flstd::ByteArrayWrapper& bytes);
        // The wire form (the acknowledgement does not travel).
        flstd::ByteArrayWrapper Serialize() const;
    };

    // The current account's identity and keys. The keys are secrets: they leave the process only in the
    // wire form that the network side needs, and never in a log line or the text form.
    struct AccountInfo {
        uint32_t accountId = 0;
        uint32_t accountSubId = 0;
        boost::uuids::uuid accountUuid{};
        flstd::ByteArrayWrapper data4;
        // The account's RSA key with its private part.
        std::shared_ptr<flencrypt::CryptoKeyRSA> signatureKey;
        uint32_t value6 = 0;
        std::shared_ptr<flencrypt::CryptoKeyMAC> macKey;
        flstd::ByteArrayWrapper data8;
        flstd::ByteArrayWrapper data9;

        // The wire form: a command of type 1, class 17 (keys in their packed form, private part included).
        flstd::ByteArrayWrapper Serialize() const;
        // Reads the wire form; empty bytes give the empty record. A key that cannot be built is logged and
        // left empty; a malformed command is logged and leaves what was read.
        static AccountInfo Deserialize(const flstd::ByteArrayWrapper& bytes);
        // A text for logs: the numbers and the UUID, the keys only as "set" or "unset".
        std::wstring ToString() const;
    };

    // (error code, answer) of a request with a numeric callback ID; error 0 means success.
    using ResultCallback = std::function<void(const boost::system::error_code&, const flhelper::BCommand&)>;
    using AccountCallback = std::function<void(std::shared_ptr<AccountInfo>, bool)>;
    using KeyCallback = std::function<void(std::shared_ptr<flencrypt::ICryptoKey>)>;
    using KeyFlagsCallback = std::function<void(uint32_t)>;
    using SwitchCallback = std::function<void(bool)>;
    // (success, a value): the key-request, delete-managers and switch-set answers.
    using BoolIntCallback = std::function<void(bool, int32_t)>;
    using PacketSlot = std::function<void(const CallbackData&)>;

    virtual ~ControlCenterImplementationInterface();

    // The service side's object; always empty on the application side.
    virtual std::shared_ptr<ControlCenterImplementationInterface> QueryServiceSide() = 0;
    virtual void SendPacket(int32_t value, const flhelper::BCommand& command, ResultCallback resultCallback,
                            std::shared_ptr<AccountInfo> account) = 0;
    virtual void SendPacketWithArgument(int32_t value, const flhelper::BCommand& command,
                                        ResultCallback resultCallback, int32_t argument,
                                        std::shared_ptr<AccountInfo> account) = 0;
    virtual void SendAccountRequest(int32_t value, const flhelper::BCommand& command,
                                    std::shared_ptr<AccountInfo> account, AccountCallback accountCallback,
                                    ResultCallback resultCallback) = 0;
    virtual void SendIdentityRequest(int32_t a, int32_t b, int32_t c, const boost::uuids::uuid& id,
                                     const flhelper::BCommand& command, ResultCallback resultCallback) = 0;
    virtual void SendKeyRequest(int32_t a, uint32_t b, uint32_t c, std::shared_ptr<flencrypt::ICryptoKey> key,
                                BoolIntCallback callback) = 0;
    virtual void SetOptionFlags(int32_t first, int32_t second) = 0;
    virtual void DeleteAllManagers(BoolIntCallback callback) = 0;
    // Nothing on the application side.
    virtual void ServiceSideHook() = 0;
    virtual void SetSwitch(bool on, BoolIntCallback callback) = 0;
    virtual void LookupKeyFlags(const boost::uuids::uuid& id, KeyFlagsCallback callback) = 0;
    virtual void GetKey(const boost::uuids::uuid& id, KeyCallback callback) = 0;
    virtual void QuerySwitch(SwitchCallback callback) = 0;
    virtual void SendValuePair(int32_t first, int32_t second) = 0;
    // Local subscription to decrypted managed-device commands of the class and type.
    virtual flstd::SignalConnection RegisterManagedDeviceCallback(uint8_t commandClass, uint8_t commandType,
                                                                  PacketSlot slot) = 0;
    // Subscription, registered with the network side, to packets of the class and type; empty on failure.
    virtual std::shared_ptr<flinterprocessbase::NetworkCallbackHandleBase> RegisterPacketCallback(
        uint8_t commandClass, uint8_t commandType, PacketSlot slot) = 0;
};

}  // namespace flclientbase::DeviceManagement
