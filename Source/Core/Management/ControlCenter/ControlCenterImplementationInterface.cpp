#include "Core/Management/ControlCenter/ControlCenterImplementationInterface.h"

#include <boost/format.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <exception>

#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flclientbase::DeviceManagement {

namespace {

constexpr uint8_t kAccountInfoType = 1;
constexpr uint8_t kAccountInfoClass = 17;

int32_t ReadInt32(const flhelper::BCommand& command, uint8_t id) { return command.GetParamInt32(id).second; }
uint32_t ReadUInt32(const flhelper::BCommand& command, uint8_t id) {
    return command.GetParamUInt32(id).second;
}

boost::uuids::uuid ReadUuid(const flhelper::BCommand& command, uint8_t id) {
    const auto [length, value] = command.GetParamUuid(id);
    return length == 16 ? value : boost::uuids::uuid{};
}

// The command in the parameter, or null when the parameter is absent. Throws on malformed bytes.
std::shared_ptr<flhelper::BCommand> ReadCommand(const flhelper::BCommand& command, uint8_t id) {
    if (!command.HasParam(id)) return nullptr;
    auto inner = std::make_shared<flhelper::BCommand>();
    inner->DeserializeByteArray(command.GetParam(id));
    return inner;
}

void AddBytesIfAny(flhelper::BCommand& command, uint8_t id, const flstd::ByteArrayWrapper& bytes) {
    if (!bytes.IsEmpty()) command.AddParamByteArray(id, bytes);
}

}  // namespace

ControlCenterImplementationInterface::~ControlCenterImplementationInterface() = default;

ControlCenterImplementationInterface::CallbackData
ControlCenterImplementationInterface::CallbackData::Deserialize(const flstd::ByteArrayWrapper& bytes) {
    CallbackData data;
    try {
        flhelper::BCommand record;
        record.DeserializeByteArray(bytes);
        data.value1 = ReadInt32(record, 1);
        data.command = ReadCommand(record, 2);
        data.senderId = ReadInt32(record, 3);
        data.value11 = ReadUInt32(record, 11);
        data.innerCommand = ReadCommand(record, 4);
        data.packetId = ReadUuid(record, 5);
        data.value6 = ReadInt32(record, 6);
        data.accountId = ReadInt32(record, 7);
        data.accountSubId = ReadInt32(record, 8);
        data.value9 = record.GetParamUInt32Optional(9);
        data.value10 = record.GetParamUInt32Optional(10);
    } catch (const std::exception& error) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"ControlCenterImplementationInterface::CallbackData::Deserialize: invalid "
                           L"BCommand %1%") %
                flstd::Utf8ToWide(error.what()));
    }
    return data;
}

flstd::ByteArrayWrapper ControlCenterImplementationInterface::CallbackData::Serialize() const {
    flhelper::BCommand record;
    record.AddParamInt32(1, value1);
    if (command) record.AddParamByteArray(2, command->Serialize());
    record.AddParamInt32(3, senderId);
    if (innerCommand) record.AddParamByteArray(4, innerCommand->Serialize());
    record.AddParamUuid(5, packetId);
    record.AddParamInt32(6, value6);
    record.AddParamInt32(7, accountId);
    record.AddParamInt32(8, accountSubId);
    if (value9) record.AddParamUInt32(9, *value9);
    if (value10) record.AddParamUInt32(10, *value10);
    record.AddParamUInt32(11, value11);
    return record.Serialize();
}

flstd::ByteArrayWrapper ControlCenterImplementationInterface::AccountInfo::Serialize() const {
    flhelper::BCommand record(kAccountInfoType, kAccountInfoClass);
    record.AddParamUInt32(1, accountId);
    record.AddParamUInt32(2, accountSubId);
    record.AddParamUuid(3, accountUuid);
    AddBytesIfAny(record, 4, data4);
    if (signatureKey) record.AddParamByteArray(5, signatureKey->ExportKey());
    record.AddParamUInt32(6, value6);
    if (macKey) record.AddParamByteArray(7, macKey->ExportKey());
    AddBytesIfAny(record, 8, data8);
    AddBytesIfAny(record, 9, data9);
    return record.Serialize();
}

ControlCenterImplementationInterface::AccountInfo
ControlCenterImplementationInterface::AccountInfo::Deserialize(const flstd::ByteArrayWrapper& bytes) {
    AccountInfo account;
    if (bytes.IsEmpty()) return account;
    try {
        flhelper::BCommand record;
        record.DeserializeByteArray(bytes);
        account.accountId = ReadUInt32(record, 1);
        account.accountSubId = ReadUInt32(record, 2);
        account.accountUuid = ReadUuid(record, 3);
        account.data4 = record.GetParam(4);
        account.value6 = ReadUInt32(record, 6);
        const flstd::ByteArrayWrapper signatureKeyBytes = record.GetParam(5);
        if (!signatureKeyBytes.IsEmpty()) {
            try {
                account.signatureKey = std::make_shared<flencrypt::CryptoKeyRSA>(signatureKeyBytes);
            } catch (const std::exception& error) {
                FL_LOG_FORMAT(LogLevelError,
                              boost::wformat(L"ControlCenterImplementationInterface::AccountInfo::"
                                             L"Deserialize : could not deserialize signatureKey %1%") %
                                  flstd::Utf8ToWide(error.what()));
            }
        }
        const flstd::ByteArrayWrapper macKeyBytes = record.GetParam(7);
        if (!macKeyBytes.IsEmpty()) {
            try {
                account.macKey = std::make_shared<flencrypt::CryptoKeyMAC>(macKeyBytes);
            } catch (const std::exception& error) {
                FL_LOG_FORMAT(LogLevelError,
                              boost::wformat(L"ControlCenterImplementationInterface::AccountInfo::"
                                             L"Deserialize : could not deserialize MAC key %1%") %
                                  flstd::Utf8ToWide(error.what()));
            }
        }
        account.data8 = record.GetParam(8);
        account.data9 = record.GetParam(9);
    } catch (const std::exception& error) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"ControlCenterImplementationInterface::AccountInfo::Deserialize: invalid "
                           L"BCommand %1%") %
                flstd::Utf8ToWide(error.what()));
    }
    return account;
}

std::wstring ControlCenterImplementationInterface::AccountInfo::ToString() const {
    // The keys and the opaque byte fields are described, never printed.
    return (boost::wformat(
                L"AccountInfo(accountId: %1%, accountSubId: %2%, accountUuid: %3%, signatureKey: %4%, "
                L"macKey: %5%, value6: %6%)") %
            accountId % accountSubId % flstd::Utf8ToWide(boost::uuids::to_string(accountUuid)) %
            (signatureKey ? L"set" : L"unset") % (macKey ? L"set" : L"unset") % value6)
        .str();
}

}  // namespace flclientbase::DeviceManagement
