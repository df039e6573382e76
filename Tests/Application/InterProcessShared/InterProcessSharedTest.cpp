#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Application/InterProcessShared/InterProcessShared.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flshared::InterProcessShared;

std::vector<uint8_t> Bytes(const flhelper::BCommand& command, uint8_t id) {
    return command.GetParamAsBuffer(id);
}

class InterProcessSharedTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flinterprocessbase::InterProcessHolder::ResetForTests();
        flshared::SettingsHolder::ResetForTests();
        CoreRuntime::TearDown();
    }
};

TEST_F(InterProcessSharedTest, WakeupCommandCarriesTheIdAndOneValueByte) {
    auto fake = std::make_shared<fltest::FakeInterProcess>();
    flinterprocessbase::InterProcessHolder::Set(fake);

    InterProcessShared::SendWakeupCommandInt(89, 1);
    InterProcessShared::SendWakeupCommandInt(0x12345678, 0);

    const std::vector<fltest::FakeInterProcess::Send> sends = fake->Sends();
    ASSERT_EQ(sends.size(), 2u);
    for (const auto& send : sends) {
        EXPECT_EQ(send.command.GetCommandClass(), 1);
        EXPECT_EQ(send.command.GetCommandType(), 23);
        EXPECT_EQ(send.destinationMask, 1u);
        EXPECT_FALSE(send.hasCallback);
        EXPECT_EQ(send.timeoutSeconds, 0u);
        for (const uint8_t other : {2, 3, 5, 6}) EXPECT_FALSE(send.command.HasParam(other)) << int(other);
    }
    EXPECT_EQ(Bytes(sends[0].command, 1), (std::vector<uint8_t>{0x59, 0, 0, 0}));
    EXPECT_EQ(Bytes(sends[0].command, 4), (std::vector<uint8_t>{0x01}));
    EXPECT_EQ(Bytes(sends[1].command, 1), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(Bytes(sends[1].command, 4), (std::vector<uint8_t>{0x00}));
}

TEST_F(InterProcessSharedTest, WakeupCommandWithoutChannelIsDroppedAndLogged) {
    fltest::LogCapture log;
    InterProcessShared::SendWakeupCommandInt(114, 1);
    EXPECT_TRUE(log.Contains(
        200,
        L"InterProcessShared::SendWakeupCommandInt: no inter-process object, wake-up command 114 not sent"));
}

TEST_F(InterProcessSharedTest, EachWakeupFormPutsItsValueIntoItsOwnParameter) {
    auto fake = std::make_shared<fltest::FakeInterProcess>();
    flinterprocessbase::InterProcessHolder::Set(fake);
    const uint8_t bytes[] = {0xde, 0xad, 0xbe, 0xef};

    InterProcessShared::SendWakeupCommandUInt64(2, 0x0102030405060708ull);
    InterProcessShared::SendWakeupCommandWideString(7, L"de");
    InterProcessShared::SendWakeupCommandString(130, flstd::ByteArrayWrapper(bytes, sizeof bytes));

    struct Expected {
        uint32_t id;
        uint8_t parameter;
        std::vector<uint8_t> value;
    };
    const std::vector<Expected> expected = {
        {2, 3, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {7, 5, {'d', 0, 'e', 0, 0, 0}},
        {130, 6, {0xde, 0xad, 0xbe, 0xef}},
    };
    const auto sends = fake->Sends();
    ASSERT_EQ(sends.size(), expected.size());
    for (std::size_t i = 0; i < sends.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        const auto& command = sends[i].command;
        EXPECT_EQ(command.GetCommandClass(), 1);
        EXPECT_EQ(command.GetCommandType(), 23);
        EXPECT_EQ(sends[i].destinationMask, 1u);
        EXPECT_EQ(command.GetParamUInt32(1).second, expected[i].id);
        EXPECT_EQ(Bytes(command, expected[i].parameter), expected[i].value);
        for (const uint8_t other : {2, 3, 4, 5, 6}) {
            if (other != expected[i].parameter) {
                EXPECT_FALSE(command.HasParam(other)) << int(other);
            }
        }
    }
}

TEST_F(InterProcessSharedTest, IntraCommunicationGoesToTheInstalledJoinerOrIsLogged) {
    {
        fltest::LogCapture log;
        InterProcessShared::StartIntraCommunication(nullptr);
        EXPECT_TRUE(log.Contains(200, L"InterProcessShared::StartIntraCommunication: no in-process channel"));
    }
    int joined = 0;
    InterProcessShared::SetIntraCommunicationJoiner([&](const auto&) { ++joined; });
    InterProcessShared::StartIntraCommunication(nullptr);
    InterProcessShared::SetIntraCommunicationJoiner({});
    EXPECT_EQ(joined, 1);
}

}  // namespace
