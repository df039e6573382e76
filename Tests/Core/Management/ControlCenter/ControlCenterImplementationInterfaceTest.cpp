#include <gtest/gtest.h>

#include <boost/uuid/uuid_io.hpp>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"
#include "Core/Management/ControlCenter/ControlCenterImplementationInterface.h"
#include "Core/Management/ControlCenter/FakeNetworkSide.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientbase::DeviceManagement::ControlCenterImplementationInterface;
using AccountInfo = ControlCenterImplementationInterface::AccountInfo;
using CallbackData = ControlCenterImplementationInterface::CallbackData;
using Bytes = flstd::ByteArrayWrapper;

Bytes Text(const std::string& text) {
    return Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint64_t i = 0; i < bytes.GetLength(); ++i) {
        text += digits[bytes.GetData()[i] >> 4];
        text += digits[bytes.GetData()[i] & 0x0F];
    }
    return text;
}

using ControlCenterRecordsTest = fltest::CoreRuntime;

TEST_F(ControlCenterRecordsTest, AccountInfoWithoutKeysWritesOnlyItsAlwaysFields) {
    AccountInfo account;
    account.accountId = 0xFFFFFFF0u;
    account.accountSubId = 2;
    account.accountUuid = GenerateRandomUuid();
    account.value6 = 6;
    flhelper::BCommand written;
    written.DeserializeByteArray(account.Serialize());
    EXPECT_EQ(1, written.GetCommandType());
    EXPECT_EQ(17, written.GetCommandClass());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 6, flhelper::BCommand::ParamCommandClass}),
              written.GetParamIds());

    const AccountInfo read = AccountInfo::Deserialize(account.Serialize());
    EXPECT_EQ(account.accountId, read.accountId);
    EXPECT_EQ(account.accountSubId, read.accountSubId);
    EXPECT_EQ(account.accountUuid, read.accountUuid);
    EXPECT_EQ(6u, read.value6);
    EXPECT_EQ(nullptr, read.signatureKey);
    EXPECT_EQ(nullptr, read.macKey);
    EXPECT_TRUE(read.data4.IsEmpty());
}

TEST_F(ControlCenterRecordsTest, AccountInfoKeysTravelButNeverReachLogOrText) {
    fltest::LogCapture log;
    AccountInfo account;
    account.accountId = 9;
    account.data4 = Text("four");
    account.data8 = Text("eight");
    account.data9 = Text("nine");
    account.signatureKey = std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 1024);
    const Bytes macBytes = Text("mac-key-secret-bytes-0123456789ab");
    account.macKey = flencrypt::CryptoKeyMAC::FromKeyBytes(macBytes).as_nullable();
    const Bytes wire = account.Serialize();

    const AccountInfo read = AccountInfo::Deserialize(wire);
    ASSERT_TRUE(read.signatureKey);
    ASSERT_TRUE(read.macKey);
    EXPECT_EQ(account.signatureKey->ExportKey(), read.signatureKey->ExportKey());
    EXPECT_TRUE(read.signatureKey->IsDecryptionKey());
    EXPECT_EQ(macBytes, read.macKey->GetKeyData());
    EXPECT_EQ(Text("four"), read.data4);
    EXPECT_EQ(Text("eight"), read.data8);
    EXPECT_EQ(Text("nine"), read.data9);

    // Sent with a request, the keys travel to the network side only.
    const auto network = std::make_shared<fltest::FakeNetworkSide>();
    flinterprocessbase::InterProcessHolder::Set(network);
    flinterprocessbase::DeviceManagement::ControlCenterIPCImplementation::GetInstance()->SendPacket(
        1, flhelper::BCommand(), {}, std::make_shared<AccountInfo>(account));

    const std::wstring text = read.ToString();
    EXPECT_NE(std::wstring::npos, text.find(L"signatureKey: set"));
    EXPECT_NE(std::wstring::npos, text.find(L"macKey: set"));
    EXPECT_NE(std::wstring::npos, AccountInfo().ToString().find(L"signatureKey: unset"));
    const std::string logged = log.Text();
    const std::string narrowText = flstd::WideToUtf8(text);
    for (const Bytes& secret : {macBytes, account.signatureKey->ExportKey()}) {
        // A hex dump of the leading bytes, and the raw bytes themselves.
        const std::string hex = Hex(Bytes(secret.GetData(), 12));
        const std::string raw(reinterpret_cast<const char*>(secret.GetData()), 12);
        for (const std::string* where : {&logged, &narrowText}) {
            EXPECT_EQ(std::string::npos, where->find(hex));
            EXPECT_EQ(std::string::npos, where->find(raw));
        }
    }
}

TEST_F(ControlCenterRecordsTest, AccountInfoReadsWhatItCanOfMalformedBytes) {
    fltest::LogCapture log;
    EXPECT_EQ(0u, AccountInfo::Deserialize(Bytes()).accountId);

    flhelper::BCommand badKeys(1, 17);
    badKeys.AddParamUInt32(1, 5);
    badKeys.AddParamByteArray(5, Text("not a key"));
    badKeys.AddParamUInt32(6, 60);
    badKeys.AddParamByteArray(7, Text("x"));
    badKeys.AddParamByteArray(9, Text("nine"));
    const AccountInfo read = AccountInfo::Deserialize(badKeys.Serialize());
    EXPECT_EQ(5u, read.accountId);
    EXPECT_EQ(60u, read.value6);
    EXPECT_EQ(nullptr, read.signatureKey);
    EXPECT_EQ(nullptr, read.macKey);
    EXPECT_EQ(Text("nine"), read.data9);
    EXPECT_EQ(
        1u,
        log.Count(L"ControlCenterImplementationInterface::AccountInfo::Deserialize : could not deserialize "
                  L"signatureKey"));
    EXPECT_EQ(1u, log.Count(L"ControlCenterImplementationInterface::AccountInfo::Deserialize : could not "
                            L"deserialize MAC key"));

    const AccountInfo garbage = AccountInfo::Deserialize(Text("\x01\x05"));
    EXPECT_EQ(0u, garbage.accountId);
    EXPECT_EQ(1u,
              log.Count(L"ControlCenterImplementationInterface::AccountInfo::Deserialize: invalid BCommand"));
}

TEST_F(ControlCenterRecordsTest, CallbackDataRoundTripsAndKeepsWhatPrecedesAMalformedCommand) {
    fltest::LogCapture log;
    CallbackData data;
    data.value1 = -1;
    data.command = std::make_shared<flhelper::BCommand>(3, 20);
    data.senderId = 123456789;
    data.value11 = 11;
    data.innerCommand = std::make_shared<flhelper::BCommand>(4, 21);
    data.packetId = GenerateRandomUuid();
    data.value6 = 6;
    data.accountId = 7;
    data.accountSubId = 8;
    data.value10 = 10;
    const CallbackData read = CallbackData::Deserialize(data.Serialize());
    EXPECT_EQ(-1, read.value1);
    ASSERT_TRUE(read.command);
    EXPECT_EQ(*data.command, *read.command);
    EXPECT_EQ(123456789, read.senderId);
    EXPECT_EQ(11u, read.value11);
    ASSERT_TRUE(read.innerCommand);
    EXPECT_EQ(*data.innerCommand, *read.innerCommand);
    EXPECT_EQ(data.packetId, read.packetId);
    EXPECT_EQ(6, read.value6);
    EXPECT_EQ(7, read.accountId);
    EXPECT_EQ(8, read.accountSubId);
    EXPECT_FALSE(read.value9.has_value());
    EXPECT_EQ(10u, read.value10);
    EXPECT_EQ(nullptr, read.ack);

    // Missing values read as zero or empty.
    const CallbackData empty = CallbackData::Deserialize(flhelper::BCommand().Serialize());
    EXPECT_EQ(nullptr, empty.command);
    EXPECT_EQ(boost::uuids::uuid{}, empty.packetId);

    flhelper::BCommand malformed;
    malformed.AddParamInt32(1, 5);
    malformed.AddParamInt32(3, 99);
    malformed.AddParamByteArray(4, Text("\x07"));
    malformed.AddParamInt32(7, 70);
    const CallbackData partial = CallbackData::Deserialize(malformed.Serialize());
    EXPECT_EQ(5, partial.value1);
    EXPECT_EQ(99, partial.senderId);
    EXPECT_EQ(nullptr, partial.innerCommand);
    EXPECT_EQ(0, partial.accountId);
    EXPECT_EQ(
        1u, log.Count(L"ControlCenterImplementationInterface::CallbackData::Deserialize: invalid BCommand"));
}

}  // namespace
