#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Messages/ResponseMessage.h"
#include "Core/Helper/Std/StringConversion.h"
#include "MessageTestHelpers.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flhelper::ResponseMessage;
using namespace fltest::messages;

boost::uuids::uuid TokenId(uint8_t first) {
    boost::uuids::uuid id{};
    for (uint8_t i = 0; i < 16; ++i) id.data[i] = static_cast<uint8_t>(first + i);
    return id;
}

BCommand Answer(uint32_t result) {
    BCommand command(ResponseMessage::CommandType, ResponseMessage::CommandClass);
    command.AddParamUInt32(ResponseMessage::ParamResult, result);
    return command;
}

BCommand FullAnswer() {
    BCommand command = Answer(0);
    command.AddParamString(2, L"192.0.2.7");
    command.AddParamUInt32(3, 300);
    command.AddParamInt32(4, -9);
    command.AddParamUInt32(5, 4000000000u);
    command.AddParamBool(7, true);
    command.AddParamInt32(8, -2);
    command.AddParamUInt32(9, 6);
    command.AddParamUInt32(10, 512);
    command.AddParamString(11, L"sl");
    command.AddParamString(12, L"dom.test");
    command.AddParam(14, ToArray({0xC1, 0xC2, 0xC3, 0xC4}));
    command.AddParamUInt32(15, 45);
    command.AddParam(16, ToArray({0xE1, 0xE2}));
    command.AddParamUuid(17, TokenId(0x10));
    return command;
}

class ResponseMessageTest : public fltest::CoreRuntime {};

TEST_F(ResponseMessageTest, FullAnswerIsRead) {
    ResponseMessage response;
    ASSERT_TRUE(response.Deserialize(FullAnswer()));
    EXPECT_EQ(0u, response.GetResult());
    EXPECT_EQ(L"192.0.2.7", response.GetRouterIp());
    EXPECT_EQ(300u, response.GetTimeout());
    EXPECT_EQ(-9, response.GetTransferRate());
    EXPECT_EQ(4000000000u, response.GetActionId());
    EXPECT_TRUE(response.GetShouldClientReportingStatistics());
    EXPECT_EQ(-2, response.GetTimeoutMessage());
    EXPECT_EQ(6u, response.GetLimitedStreamTypes());
    EXPECT_EQ(512u, response.GetStreamBandwidth());
    EXPECT_EQ(L"sl", response.GetStreamLimit());
    EXPECT_EQ(L"dom.test", response.GetDomainName());
    EXPECT_EQ((Bytes{0xC1, 0xC2, 0xC3, 0xC4}), ToBytes(response.GetInstantSupportData()));
    EXPECT_EQ(45u, response.GetTimeoutBlock());
    EXPECT_EQ((Bytes{0xE1, 0xE2}), ToBytes(response.GetAuthToken()));
    EXPECT_EQ(TokenId(0x10), response.GetAuthTokenId());
    EXPECT_EQ(L"CONNECT", response.GetLegacyResultCode());

    const std::wstring text = response.ToString();
    EXPECT_EQ(
        L"Result CONNECT, RouterIp 192.0.2.7, Timeout 300, TransferRate -9, ActionId 4000000000, "
        L"ShouldClientReportingStatistics 1, TimeoutMessage 4294967294, LimitedStreamTypes 6, "
        L"StreamBandwidth 512, "
        L"StreamLimit sl, DomainName dom.test, InstantSupportData size 4, TimeoutBlock 45",
        text);
    for (const wchar_t* hidden : {L"c1", L"C1", L"e1", L"E1"})
        EXPECT_EQ(std::wstring::npos, text.find(hidden));
}

TEST_F(ResponseMessageTest, WrongCommandIsRefusedAndLeavesTheRecord) {
    BCommand wrongType = FullAnswer();
    wrongType.SetCommandType(11);
    BCommand wrongClass = FullAnswer();
    wrongClass.SetCommandClass(34);
    BCommand noResult = FullAnswer();
    noResult.RemoveParam(ResponseMessage::ParamResult);

    const struct {
        const BCommand* command;
        const wchar_t* line;
    } cases[] = {
        {&wrongType, L"ResponseMessage::Deserialize: invalid command CC=33 CT=11"},
        {&wrongClass, L"ResponseMessage::Deserialize: invalid command CC=34 CT=12"},
        {&noResult, L"ResponseMessage::Deserialize: invalid command CC=33 CT=12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(flstd::WideToUtf8(c.line));
        ResponseMessage response;
        BCommand earlier = Answer(13);
        earlier.AddParamString(2, L"earlier");
        earlier.AddParam(16, ToArray({0x01}));
        ASSERT_TRUE(response.Deserialize(earlier));
        const std::wstring before = response.ToString();

        fltest::LogCapture log;
        EXPECT_FALSE(response.Deserialize(*c.command));
        EXPECT_TRUE(log.Contains(LogLevelError, c.line));
        EXPECT_EQ(before, response.ToString());
        EXPECT_EQ(13u, response.GetResult());
        EXPECT_EQ((Bytes{0x01}), ToBytes(response.GetAuthToken()));
    }
}

TEST_F(ResponseMessageTest, ResultOfTheWrongLengthIsAcceptedAsZero) {
    BCommand command = Answer(0);
    command.AddParamUInt16(ResponseMessage::ParamResult, 13);
    ResponseMessage response;
    EXPECT_TRUE(response.Deserialize(command));
    EXPECT_EQ(0u, response.GetResult());
}

TEST_F(ResponseMessageTest, LaterAnswerOverwritesFieldsButKeepsAnAbsentToken) {
    ResponseMessage response;
    ASSERT_TRUE(response.Deserialize(FullAnswer()));

    BCommand later = Answer(14);
    later.AddParamUInt16(3, 1);  // wrong length
    ASSERT_TRUE(response.Deserialize(later));
    EXPECT_EQ(14u, response.GetResult());
    EXPECT_EQ(L"", response.GetRouterIp());
    EXPECT_EQ(0u, response.GetTimeout());
    EXPECT_FALSE(response.GetShouldClientReportingStatistics());
    EXPECT_EQ(0u, response.GetTimeoutBlock());
    EXPECT_TRUE(response.GetInstantSupportData().IsEmpty());
    // No parameters 16 and 17: the earlier token and id stay.
    EXPECT_EQ((Bytes{0xE1, 0xE2}), ToBytes(response.GetAuthToken()));
    EXPECT_EQ(TokenId(0x10), response.GetAuthTokenId());

    later.AddParam(16, ToArray({0xF0}));
    later.AddParamUuid(17, TokenId(0x50));
    ASSERT_TRUE(response.Deserialize(later));
    EXPECT_EQ((Bytes{0xF0}), ToBytes(response.GetAuthToken()));
    EXPECT_EQ(TokenId(0x50), response.GetAuthTokenId());
}

TEST_F(ResponseMessageTest, ResultNames) {
    const struct {
        uint32_t result;
        const wchar_t* name;
    } cases[] = {
        {1, L"BLOCKED"},
        {2, L"NOROUTE_DatabaseError"},
        {13, L"NOROUTE_UnknownSupportSessionID"},
        {28, L"NOROUTE_ConditionalAccessRuleMissingInTargetCompany"},
        {3, L"NOROUTE_UnknownResult3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        ResponseMessage response;
        ASSERT_TRUE(response.Deserialize(Answer(c.result)));
        EXPECT_EQ(c.name, response.GetLegacyResultCode());
        EXPECT_EQ(0u, response.ToString().find(std::wstring(L"Result ") + c.name + L", RouterIp "));
    }
}

TEST_F(ResponseMessageTest, ResultAboveTheTableHasNoLegacyName) {
    ResponseMessage response;
    ASSERT_TRUE(response.Deserialize(Answer(40)));
    fltest::LogCapture log;
    EXPECT_EQ(L"", response.GetLegacyResultCode());
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"ResponseMessage::GetLegacyResultCode: resultCode out of range: 40"));
    EXPECT_EQ(0u, response.ToString().find(L"Result Unknown result code: 40, RouterIp , Timeout 0"));

    ASSERT_TRUE(response.Deserialize(Answer(0xFFFFFFFFu)));
    EXPECT_EQ(L"", response.GetLegacyResultCode());
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"ResponseMessage::GetLegacyResultCode: resultCode out of range: 4294967295"));
}

}  // namespace
