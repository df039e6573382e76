#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Messages/RequestRouteResponseData.h"
#include "MessageTestHelpers.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flhelper::RequestRouteResponseData;
using namespace fltest::messages;

constexpr uint8_t AnyType = 2;
constexpr uint8_t AnyClass = 76;

const wchar_t* const MissingParamsLine =
    L"RequestRouteResponseData::RequestRouteResponseData(): Expected parameters of the RequestRouteResponse "
    L"are "
    L"missing.";

boost::uuids::uuid TokenId() {
    boost::uuids::uuid id{};
    for (uint8_t i = 0; i < 16; ++i) id.data[i] = static_cast<uint8_t>(0xA0 + i);
    return id;
}

BCommand Answer(int32_t result) {
    BCommand command(AnyType, AnyClass);
    command.AddParamInt32(RequestRouteResponseData::ParamResult, result);
    return command;
}

// A successful answer with every route parameter.
BCommand SuccessAnswer() {
    BCommand command = Answer(0);
    command.AddParamString(2, L"10.1.2.3");
    command.AddParamUInt32(3, 3600);
    command.AddParamInt32(4, -5);
    command.AddParamUInt32(5, 0xFFFFFFF0u);
    command.AddParamUInt32(6, 777);
    command.AddParamBool(8, true);
    command.AddParamInt32(9, -1);
    command.AddParamUInt32(10, 12);
    command.AddParamUInt32(11, 2048);
    command.AddParamString(12, L"limit");
    command.AddParamString(13, L"example.test");
    return command;
}

class RequestRouteResponseDataTest : public fltest::CoreRuntime {};

TEST_F(RequestRouteResponseDataTest, SuccessAnswerReadsEveryRouteField) {
    BCommand command = SuccessAnswer();
    command.AddParam(16, ToArray({0x11, 0x22, 0x33, 0x44, 0x55}));
    command.AddParam(18, ToArray({0x71, 0x72}));
    command.AddParamUuid(19, TokenId());

    const RequestRouteResponseData answer(command);
    EXPECT_EQ(0, answer.GetResultCode());
    EXPECT_EQ(L"10.1.2.3", answer.GetRouterIp());
    EXPECT_EQ(3600u, answer.GetTimeout());
    EXPECT_EQ(-5, answer.GetTransferRate());
    EXPECT_EQ(0xFFFFFFF0u, answer.GetActionId());
    EXPECT_EQ(777u, answer.GetPassiveUserId());
    EXPECT_TRUE(answer.IsClientReportingStatistics());
    EXPECT_EQ(-1, answer.GetTimeoutMessage());
    EXPECT_EQ(12u, answer.GetLimitedStreamTypes());
    EXPECT_EQ(2048u, answer.GetStreamBandwidth());
    EXPECT_EQ(L"limit", answer.GetStreamLimitString());
    EXPECT_EQ(L"example.test", answer.GetDomainName());
    EXPECT_EQ((Bytes{0x11, 0x22, 0x33, 0x44, 0x55}), ToBytes(answer.GetPassiveUserPublicKey()));
    EXPECT_EQ((Bytes{0x71, 0x72}), ToBytes(answer.GetAuthToken()));
    EXPECT_EQ(TokenId(), answer.GetAuthTokenId());
    EXPECT_EQ(0u, answer.GetBlockZoneRemainingTime());
    EXPECT_EQ(L"CONNECT", answer.GetStringResultCode());

    const std::wstring text = answer.ToString();
    EXPECT_EQ(
        L"CONNECT@RouterIp=10.1.2.3 Timeout=3600 TranserRate=-5 ActionId=4294967280 PassiveUserId=777 "
        L"IsClientReportingStatistics=1 TimeoutMessage=4294967295 LimitedStreamTypes=12 StreamBandwidth=2048 "
        L"StreamLimitString=limit DomainName=example.test BlockZoneRemainingTime=0 PassiveUserPublicKey=5 "
        L"bytes",
        text);
    for (const wchar_t* hidden : {L"1122", L"11 22", L"7172", L"a0a1", L"A0A1"}) {
        EXPECT_EQ(std::wstring::npos, text.find(hidden));
    }
}

TEST_F(RequestRouteResponseDataTest, FromBCommandReadsLikeTheConstructor) {
    const RequestRouteResponseData answer = RequestRouteResponseData::FromBCommand(SuccessAnswer());
    EXPECT_EQ(L"10.1.2.3", answer.GetRouterIp());
    EXPECT_TRUE(answer.GetPassiveUserPublicKey().IsEmpty());
}

TEST_F(RequestRouteResponseDataTest, SuccessAnswerWithoutAnyRouteParameterIsRefused) {
    for (uint8_t id : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}) {
        SCOPED_TRACE(id);
        fltest::LogCapture log;
        BCommand command = SuccessAnswer();
        command.RemoveParam(id);
        ExpectThrowWithMessage<std::logic_error>(
            [&] { RequestRouteResponseData answer(command); },
            "Expected parameters of the RequestRouteResponse are missing.");
        EXPECT_TRUE(log.Contains(LogLevelCritical, MissingParamsLine));
    }
}

TEST_F(RequestRouteResponseDataTest, RouteParametersAreNotNeededForAFailingResult) {
    fltest::LogCapture log;
    const RequestRouteResponseData answer(Answer(6));
    EXPECT_EQ(6, answer.GetResultCode());
    EXPECT_FALSE(log.Contains(MissingParamsLine));
}

TEST_F(RequestRouteResponseDataTest, MissingResultIsRefused) {
    BCommand command = SuccessAnswer();
    command.RemoveParam(RequestRouteResponseData::ParamResult);
    ExpectThrowWithMessage<std::logic_error>(
        [&] { RequestRouteResponseData answer(command); },
        "RequestRouteResponseData: Deserialization of BCommand failed due to missing result code parameter.");
}

TEST_F(RequestRouteResponseDataTest, TimeoutBlockCarriesTheRemainingTime) {
    BCommand command = Answer(8);
    command.AddParamUInt32(RequestRouteResponseData::ParamBlockZoneRemainingTime, 120);
    const RequestRouteResponseData answer(command);
    EXPECT_EQ(120u, answer.GetBlockZoneRemainingTime());
    EXPECT_EQ(L"NOROUTE_TimeoutBlock", answer.GetStringResultCode());
    EXPECT_EQ(L"NOROUTE_TimeoutBlock_120", answer.ResultToDetailedString());
    EXPECT_EQ(0u, std::wstring(answer.ToString()).find(L"NOROUTE_TimeoutBlock@RouterIp= "));
    EXPECT_NE(std::wstring::npos, answer.ToString().find(L" BlockZoneRemainingTime=120 "));
}

TEST_F(RequestRouteResponseDataTest, TimeoutBlockWithoutRemainingTimeIsRefused) {
    ExpectThrowWithMessage<std::logic_error>(
        [] { RequestRouteResponseData answer(Answer(8)); },
        "RequestRouteResponseData: Deserialization of BCommand failed due to missing BlockZoneRemainingTime "
        "parameter.");
}

TEST_F(RequestRouteResponseDataTest, FailingResultKeepsTheTokenAndLeavesTheRouteEmpty) {
    // Route parameters in a failing answer are not read.
    BCommand command = SuccessAnswer();
    command.AddParamInt32(RequestRouteResponseData::ParamResult, 6);
    command.AddParam(16, ToArray({0x11, 0x22}));
    command.AddParam(18, ToArray({0x71, 0x72, 0x73}));
    command.AddParamUuid(19, TokenId());

    const RequestRouteResponseData answer(command);
    EXPECT_EQ(6, answer.GetResultCode());
    EXPECT_EQ((Bytes{0x71, 0x72, 0x73}), ToBytes(answer.GetAuthToken()));
    EXPECT_EQ(TokenId(), answer.GetAuthTokenId());
    EXPECT_EQ(L"", answer.GetRouterIp());
    EXPECT_EQ(0u, answer.GetTimeout());
    EXPECT_EQ(0, answer.GetTransferRate());
    EXPECT_EQ(0u, answer.GetPassiveUserId());
    EXPECT_FALSE(answer.IsClientReportingStatistics());
    EXPECT_EQ(L"", answer.GetDomainName());
    EXPECT_TRUE(answer.GetPassiveUserPublicKey().IsEmpty());
    EXPECT_EQ(L"NOROUTE_IdNotFound", answer.ResultToDetailedString());
}

TEST_F(RequestRouteResponseDataTest, ValuesOfTheWrongLengthStayEmptyWithoutError) {
    fltest::LogCapture log;
    BCommand command = SuccessAnswer();
    command.AddParamUInt16(3, 600);
    command.AddParamUInt8(4, 1);
    command.AddParamUInt8(19, 1);
    const RequestRouteResponseData answer(command);
    EXPECT_EQ(0u, answer.GetTimeout());
    EXPECT_EQ(0, answer.GetTransferRate());
    EXPECT_EQ(boost::uuids::uuid{}, answer.GetAuthTokenId());
    EXPECT_EQ(L"10.1.2.3", answer.GetRouterIp());
    EXPECT_TRUE(log.Lines().empty());

    // A result of the wrong length reads as 0, which asks for the route parameters.
    BCommand shortResult = SuccessAnswer();
    shortResult.AddParamUInt16(RequestRouteResponseData::ParamResult, 6);
    EXPECT_EQ(0, RequestRouteResponseData(shortResult).GetResultCode());
}

TEST_F(RequestRouteResponseDataTest, ResultNames) {
    const struct {
        int32_t result;
        const wchar_t* name;
    } cases[] = {
        {0, L"CONNECT"},
        {1, L"BLOCKED"},
        {2, L"NOROUTE_NoControlSupport"},
        {3, L"NOROUTE_DatabaseError"},
        {11, L"NOROUTE_ControlIDNotFound"},
        {17, L"NOROUTE_KeepAliveLost"},
        {20, L"NOROUTE_RAApiProviderNotAvailable"},
        {25, L"NOROUTE_InvalidRequest"},
        {29, L"NOROUTE_RemoteAccessConnectionDenied"},
        {32, L"NOROUTE_ConditionalAccessRuleMissingInACompany"},
        {34, L"NOROUTE_AccountNotLoggedIn"},
        {37, L"NOROUTE_ConditionalAccessRuleMissingInTargetCompany"},
        // Codes inside the range that the provider does not define.
        {4, L"NOROUTE_UnknownResult4"},
        {18, L"NOROUTE_UnknownResult18"},
        {35, L"NOROUTE_UnknownResult35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const RequestRouteResponseData answer(c.result == 0 ? SuccessAnswer() : Answer(c.result));
        EXPECT_EQ(c.name, answer.GetStringResultCode());
        EXPECT_EQ(c.name, answer.ResultToDetailedString());
    }
}

TEST_F(RequestRouteResponseDataTest, ResultOutsideTheRangeHasNoName) {
    for (int32_t result : {38, -1}) {
        SCOPED_TRACE(result);
        fltest::LogCapture log;
        const RequestRouteResponseData answer(Answer(result));
        EXPECT_EQ(L"", answer.GetStringResultCode());
        const std::wstring line =
            L"RequestRouteResponseData::GetStringResultCode: resultCode out of range: " +
            std::to_wstring(result);
        EXPECT_TRUE(log.Contains(LogLevelError, line));
        EXPECT_EQ(0u, answer.ToString().find(L"@RouterIp="));
    }
}

}  // namespace
