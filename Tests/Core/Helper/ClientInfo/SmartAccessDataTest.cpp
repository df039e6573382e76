#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/ClientInfo/SmartAccessData.h"
#include "Core/Helper/Command/BCommand.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::SmartAccessData;

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const flstd::ByteArrayWrapper& bytes) {
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

const std::wstring Hash = L"X03MO1qnZdYdgyfeuILPmQ==";
const Bytes Secret = {0xDE, 0xAD, 0xBE, 0xEF, 0x42};

SmartAccessData MakeFull(uint32_t access) {
    SmartAccessData data;
    data.SetAccess(access);
    data.SetAccount(11);
    data.SetTargetBuddy(-12);
    data.SetPasswordHash(Hash);
    data.SetSessionSecret(flstd::ByteArrayWrapper(Secret.data(), Secret.size()));
    data.SetSessionId(13);
    return data;
}

class SmartAccessDataTest : public fltest::CoreRuntime {};

TEST_F(SmartAccessDataTest, InactiveRecordSendsNothingButTheClass) {
    const SmartAccessData data = MakeFull(0);
    EXPECT_EQ(0u, data.GetAccess());
    EXPECT_EQ((Bytes{0x02, 0x01, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x58}),
              ToBytes(data.ToBCommand().Serialize()));
}

TEST_F(SmartAccessDataTest, ActiveRecordSendsEveryField) {
    const BCommand command = MakeFull(3).ToBCommand();
    EXPECT_EQ(2, command.GetCommandType());
    EXPECT_EQ(88, command.GetCommandClass());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 254}), command.GetParamIds());
    EXPECT_EQ(3u, command.GetParamUInt32(1).second);
    EXPECT_EQ(11, command.GetParamInt32(2).second);
    EXPECT_EQ(-12, command.GetParamInt32(3).second);
    EXPECT_EQ(Hash, command.GetParamString(4).second);
    EXPECT_EQ(Secret, command.GetParamAsBuffer(5));  // raw bytes
    EXPECT_EQ(13, command.GetParamInt32(6).second);
}

TEST_F(SmartAccessDataTest, UnsetFieldsAreNotSent) {
    SmartAccessData data;
    data.SetAccess(1);
    data.SetSessionSecret(flstd::ByteArrayWrapper());
    const BCommand command = data.ToBCommand();
    EXPECT_EQ((std::vector<uint8_t>{1, 254}), command.GetParamIds());
    EXPECT_EQ((Bytes{0x02, 0x02, 0x01, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0x01, 0x00, 0x00,
                     0x00, 0x58}),
              ToBytes(command.Serialize()));
}

TEST_F(SmartAccessDataTest, TextFormShowsNoCredentials) {
    const SmartAccessData data = MakeFull(3);
    const std::wstring text = data.ToString();
    EXPECT_EQ(
        L"SmartAccessData Access=3 Account=11 TargetBuddy=-12 PaswwordMD5HashB64Enc=set SessionSecret=set "
        L"SessionId=13",
        text);
    EXPECT_EQ(std::wstring::npos, text.find(Hash));
    EXPECT_EQ(std::wstring::npos, text.find(Hash.substr(0, 4)));
    for (const wchar_t* hex : {L"de", L"DE", L"dead", L"DEAD", L"beef", L"BEEF"}) {
        EXPECT_EQ(std::wstring::npos, text.find(hex)) << hex;
    }

    EXPECT_EQ(
        L"SmartAccessData Access=0 Account=0 TargetBuddy=0 PaswwordMD5HashB64Enc=unset SessionSecret=unset "
        L"SessionId=0",
        SmartAccessData().ToString());
}

TEST_F(SmartAccessDataTest, SecretIsShared) {
    flstd::ByteArrayWrapper secret(Secret.data(), Secret.size());
    SmartAccessData data;
    data.SetAccess(1);
    data.SetSessionSecret(secret);
    secret.GetData()[0] = 0x01;
    EXPECT_EQ(0x01, data.ToBCommand().GetParamAsBuffer(5)[0]);
}

}  // namespace
