#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Helper/ClientInfo/ClientInfo.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Meeting/MeetingId.h"
#include "Core/Helper/Messages/ConnectToMeetingMessages.h"
#include "MessageTestHelpers.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flhelper::MeetingId;
using flhelper::ConnectToMeetingMessages::Request;
using flhelper::ConnectToMeetingMessages::Response;
using namespace fltest::messages;

const wchar_t* const OutOfRangePrefix = L"Response::GetLegacyResultCode: resultCode out of range: ";
const char* const DeserializationError = "ConnectToMeetingMessages::Response::Deserialization error";

Bytes Le32(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes Param(const BCommand& command, uint8_t id) { return ToBytes(command.GetParam(id)); }

boost::uuids::uuid TokenId() {
    boost::uuids::uuid id{};
    for (uint8_t i = 0; i < 16; ++i) id.data[i] = static_cast<uint8_t>(0xC0 + i);
    return id;
}

// A request with every field set to a value that is easy to recognise.
Request FullRequest() {
    Request request;
    request.SetMeetingCompatibilityFlags(0x80000001u);
    request.SetMeetingID(MeetingId(123456789));
    request.SetClientInfo(MakeClient());
    request.SetAccountID(-42);
    request.SetMeetingType(7);
    request.SetPasswordSalt(987654321u);
    request.SetPasswordKey(ToArray(Bytes(32, 0x5A)));
    request.SetAccountSessionID(31337);
    request.SetJoinData1(ToArray({'J', 'O', 'I', 'N', 'O', 'N', 'E'}));
    request.SetJoinData2(ToArray({'J', 'O', 'I', 'N', 'T', 'W', 'O'}));
    request.SetUseAzureInfrastructure(true);
    return request;
}

BCommand Answer(int32_t result) {
    BCommand command(Response::CommandType, flhelper::ConnectToMeetingMessages::CommandClass);
    command.AddParamInt32(Response::ParamResult, result);
    return command;
}

// A successful answer with every parameter the answer can carry.
BCommand FullAnswer() {
    BCommand command = Answer(0);
    command.AddParamString(2, L"10.20.30.40");
    command.AddParamUInt32(3, 0xFFFFFFFFu);
    command.AddParamInt32(4, -1);
    command.AddParamUInt32(5, 4242);
    command.AddParamString(6, L"m123-456-789");
    command.AddParamInt32(7, 55443322);
    command.AddParamUInt32(9, 0x30);
    command.AddParamUInt32(10, 65536);
    command.AddParamInt32(11, -7);
    command.AddParamString(12, L"limit text");
    command.AddParamBool(13, true);
    command.AddParamString(14, L"router17");
    command.AddParamVectorOfString(16, {L"wh1.example.test", L"wh2.example.test"});
    command.AddParam(17, ToArray({0xAB, 0xCD, 0xEF}));
    command.AddParamUuid(18, TokenId());
    return command;
}

void ExpectReset(const Response& response) {
    EXPECT_EQ(0, response.GetResult());
    EXPECT_EQ(L"", response.GetRouterIp());
    EXPECT_EQ(0u, response.GetTimeout());
    EXPECT_EQ(0, response.GetTimeoutMessage());
    EXPECT_EQ(0u, response.GetActionId());
    EXPECT_EQ(L"", response.GetMeetingID());
    EXPECT_EQ(0u, response.GetLimitedStreamTypes());
    EXPECT_EQ(0u, response.GetStreamBandwidth());
    EXPECT_EQ(0, response.GetAccessKey());
    EXPECT_EQ(0, response.GetMeetingPasswordSalt());
    EXPECT_EQ(L"", response.GetStreamLimit());
    EXPECT_FALSE(response.GetReportingStatistics());
    EXPECT_EQ(L"", response.GetCurrentRouterName());
    EXPECT_TRUE(response.GetWormholeDNSNames().empty());
    EXPECT_TRUE(response.GetAuthToken().IsEmpty());
    EXPECT_TRUE(response.GetAuthTokenId().is_nil());
}

class ConnectToMeetingRequestTest : public fltest::CoreRuntime {};
class ConnectToMeetingResponseTest : public fltest::CoreRuntime {};

// --- Request ---

TEST_F(ConnectToMeetingRequestTest, NewRequestSendsOnlyTheAlwaysPresentParameters) {
    const Request request;
    const BCommand command = request.ToBCommand();

    EXPECT_EQ(1, command.GetCommandType());
    EXPECT_EQ(99, command.GetCommandClass());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 254}), command.GetParamIds());
    EXPECT_EQ(Le32(0), Param(command, 1));
    EXPECT_EQ(Utf16z("m000-000-00"), Param(command, 2));
    // The empty client record still travels: class 88, type 1 and nothing else.
    EXPECT_EQ(ToBytes(flhelper::ClientInfo().ToBCommand().Serialize()), Param(command, 3));

    EXPECT_EQ(
        L"MeetingCompatibilityFlags:0, MeetingID:m000-000-00,  FLVersion:0.0.0 MID: ClientId:0 "
        L"PreferredRouter: "
        L"TerminalServerUserId:0 SourceId:0, AccountID:0, MeetingType:Not set, AccountSessionID:0, "
        L"UseAzureInfrastructure:0",
        request.ToString());
}

TEST_F(ConnectToMeetingRequestTest, FullRequestWritesEveryParameter) {
    const Request request = FullRequest();
    const BCommand command = request.ToBCommand();

    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 254}), command.GetParamIds());
    EXPECT_EQ((Bytes{0x01, 0x00, 0x00, 0x80}), Param(command, 1));
    EXPECT_EQ(Utf16z("m123-456-789"), Param(command, 2));
    EXPECT_EQ(ToBytes(MakeClient().ToBCommand().Serialize()), Param(command, 3));
    EXPECT_EQ(Le32(static_cast<uint32_t>(-42)), Param(command, 4));
    EXPECT_EQ(Le32(7), Param(command, 5));
    EXPECT_EQ(Le32(987654321u), Param(command, 6));
    EXPECT_EQ(Bytes(32, 0x5A), Param(command, 7));
    EXPECT_EQ(Le32(31337), Param(command, 8));
    EXPECT_EQ((Bytes{'J', 'O', 'I', 'N', 'O', 'N', 'E'}), Param(command, 9));
    EXPECT_EQ((Bytes{'J', 'O', 'I', 'N', 'T', 'W', 'O'}), Param(command, 10));
    EXPECT_EQ((Bytes{1}), Param(command, 11));

    // The command survives its own wire form unchanged.
    BCommand parsed;
    parsed.DeserializeByteArray(command.Serialize());
    EXPECT_EQ(command, parsed);

    const std::wstring text = request.ToString();
    EXPECT_EQ(L"MeetingCompatibilityFlags:2147483649, MeetingID:m123-456-789, " + MakeClient().ToString() +
                  L", AccountID:-42, MeetingType:7, AccountSessionID:31337, UseAzureInfrastructure:1",
              text);
}

TEST_F(ConnectToMeetingRequestTest, MeetingTypeIsSentWheneverPresent) {
    struct Case {
        std::optional<int32_t> meetingType;
        bool sent;
        std::wstring shown;
    };
    for (const Case& c :
         {Case{std::nullopt, false, L"Not set"}, Case{0, true, L"0"}, Case{-3, true, L"-3"}}) {
        SCOPED_TRACE(c.shown);
        Request request;
        request.SetMeetingType(c.meetingType);
        const BCommand command = request.ToBCommand();
        EXPECT_EQ(c.sent, command.HasParam(Request::ParamMeetingType));
        if (c.sent) {
            EXPECT_EQ(Le32(static_cast<uint32_t>(*c.meetingType)), Param(command, 5));
        }
        EXPECT_NE(std::wstring::npos, request.ToString().find(L", MeetingType:" + c.shown + L", "));
    }
}

TEST_F(ConnectToMeetingRequestTest, EmptyOrZeroOptionalFieldsAddNoParameter) {
    Request request = FullRequest();
    request.SetAccountID(0);
    request.SetPasswordSalt(0);
    request.SetPasswordKey(flstd::ByteArrayWrapper());
    request.SetAccountSessionID(0);
    request.SetJoinData1(flstd::ByteArrayWrapper());
    request.SetJoinData2(flstd::ByteArrayWrapper());
    request.SetUseAzureInfrastructure(false);

    const BCommand command = request.ToBCommand();
    // The infrastructure flag is left out entirely rather than sent as false.
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 5, 254}), command.GetParamIds());
    EXPECT_NE(std::wstring::npos, request.ToString().find(L"UseAzureInfrastructure:0"));
}

TEST_F(ConnectToMeetingRequestTest, TextNeverShowsPasswordValuesOrJoinData) {
    Request request = FullRequest();
    request.SetPasswordKey(ToArray({'K', 'E', 'Y', 'B', 'Y', 'T', 'E', 'S'}));
    const std::wstring text = request.ToString();
    for (const wchar_t* hidden : {L"987654321", L"KEYBYTES", L"JOINONE", L"JOINTWO", L"Password", L"JoinData",
                                  L"5A5A", L"5a5a", L"ZZZZ"}) {
        SCOPED_TRACE(hidden);
        EXPECT_EQ(std::wstring::npos, text.find(hidden));
    }
}

TEST_F(ConnectToMeetingRequestTest, FlaggedMeetingIdIsSentAsItsSpecialText) {
    Request request;
    request.SetMeetingID(MeetingId::NewMeeting());
    EXPECT_EQ(Utf16z("SPECIAL_ID_NEW_MEETING"), Param(request.ToBCommand(), 2));
    EXPECT_NE(std::wstring::npos, request.ToString().find(L"MeetingID:SPECIAL_ID_NEW_MEETING, "));
}

// --- Response ---

TEST_F(ConnectToMeetingResponseTest, SuccessAnswerReadsEveryField) {
    const Response response = Response::FromBCommand(FullAnswer());

    EXPECT_EQ(0, response.GetResult());
    EXPECT_EQ(L"10.20.30.40", response.GetRouterIp());
    EXPECT_EQ(0xFFFFFFFFu, response.GetTimeout());
    EXPECT_EQ(-1, response.GetTimeoutMessage());
    EXPECT_EQ(4242u, response.GetActionId());
    EXPECT_EQ(L"m123-456-789", response.GetMeetingID());
    EXPECT_EQ(55443322, response.GetAccessKey());
    EXPECT_EQ(0x30u, response.GetLimitedStreamTypes());
    EXPECT_EQ(65536u, response.GetStreamBandwidth());
    EXPECT_EQ(-7, response.GetMeetingPasswordSalt());
    EXPECT_EQ(L"limit text", response.GetStreamLimit());
    EXPECT_TRUE(response.GetReportingStatistics());
    EXPECT_EQ(L"router17", response.GetCurrentRouterName());
    EXPECT_EQ((std::vector<std::wstring>{L"wh1.example.test", L"wh2.example.test"}),
              response.GetWormholeDNSNames());
    EXPECT_EQ((Bytes{0xAB, 0xCD, 0xEF}), ToBytes(response.GetAuthToken()));
    EXPECT_EQ(TokenId(), response.GetAuthTokenId());
    EXPECT_EQ(L"CONNECT", response.GetLegacyResultCode());

    const std::wstring text = response.ToString();
    EXPECT_EQ(
        L"Result CONNECT, RouterIp 10.20.30.40, Timeout 4294967295, TimeoutMessage 4294967295, ActionId "
        L"4242, "
        L"MeetingID m123-456-789, AccessKey set, LimitedStreamTypes 48, StreamBandwidth 65536, "
        L"MeetingPasswordSalt -7, StreamLimit limit text, ReportingStatistics 1, CurrentRouterName router17, "
        L"WormholeDNSNames wh1.example.test,wh2.example.test",
        text);
    // The access key is a credential; the token and its id are never printed either.
    for (const wchar_t* hidden : {L"55443322", L"abcdef", L"ABCDEF", L"AB CD", L"c0c1", L"C0C1"}) {
        SCOPED_TRACE(hidden);
        EXPECT_EQ(std::wstring::npos, text.find(hidden));
    }
}

TEST_F(ConnectToMeetingResponseTest, ConstructorReadsLikeDeserialization) {
    const Response response(FullAnswer());
    EXPECT_EQ(L"10.20.30.40", response.GetRouterIp());
}

TEST_F(ConnectToMeetingResponseTest, FailingResultReadsNothingElse) {
    BCommand command = FullAnswer();
    command.AddParamInt32(Response::ParamResult, 12);

    const Response response(command);
    EXPECT_EQ(12, response.GetResult());
    EXPECT_EQ(L"", response.GetRouterIp());
    EXPECT_EQ(0, response.GetAccessKey());
    EXPECT_TRUE(response.GetWormholeDNSNames().empty());
    EXPECT_TRUE(response.GetAuthToken().IsEmpty());
    EXPECT_TRUE(response.GetAuthTokenId().is_nil());
    EXPECT_EQ(L"Result NOROUTE_MeetingIdNotFound", response.ToString());
}

TEST_F(ConnectToMeetingResponseTest, SuccessWithoutOptionalParametersLeavesThemEmpty) {
    const Response response(Answer(0));
    ExpectReset(response);
    // An empty list prints nothing after its label and blank; a zero access key is unset.
    EXPECT_EQ(
        L"Result CONNECT, RouterIp , Timeout 0, TimeoutMessage 0, ActionId 0, MeetingID , AccessKey unset, "
        L"LimitedStreamTypes 0, StreamBandwidth 0, MeetingPasswordSalt 0, StreamLimit , ReportingStatistics "
        L"0, "
        L"CurrentRouterName , WormholeDNSNames ",
        response.ToString());
}

TEST_F(ConnectToMeetingResponseTest, WormholeNamesAreJoinedWithoutBlank) {
    struct Case {
        std::vector<std::wstring> names;
        std::wstring shown;
    };
    for (const Case& c : {Case{{L"one.test"}, L"one.test"}, Case{{L"a.test", L"b.test"}, L"a.test,b.test"},
                          Case{{L"a", L"b", L"c"}, L"a,b,c"}}) {
        SCOPED_TRACE(c.shown);
        BCommand command = Answer(0);
        command.AddParamVectorOfString(Response::ParamWormholeDNSNames, c.names);
        const Response response(command);
        EXPECT_EQ(c.names, response.GetWormholeDNSNames());
        const std::wstring text = response.ToString();
        const std::wstring tail = L", WormholeDNSNames " + c.shown;
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    }
}

TEST_F(ConnectToMeetingResponseTest, WrongLengthValuesLeaveTheirFieldsReset) {
    BCommand command = Answer(0);
    command.AddParam(Response::ParamRouterIp, ToArray({'a', 0, 'b', 0}));  // no terminator
    command.AddParam(Response::ParamTimeout, ToArray({1, 2}));
    command.AddParam(Response::ParamAccessKey, ToArray({1, 2, 3, 4, 5}));
    command.AddParam(Response::ParamReportingStatistics, ToArray({1, 1}));
    command.AddParam(Response::ParamWormholeDNSNames, ToArray({5, 0, 0, 0, 'A'}));  // element overruns
    command.AddParam(Response::ParamAuthTokenId, ToArray(Bytes(17, 0x11)));

    const Response response(command);
    ExpectReset(response);
}

TEST_F(ConnectToMeetingResponseTest, WrongLengthResultCountsAsSuccess) {
    BCommand command = FullAnswer();
    command.AddParam(Response::ParamResult, ToArray({12, 0}));
    const Response response(command);
    EXPECT_EQ(0, response.GetResult());
    EXPECT_EQ(L"10.20.30.40", response.GetRouterIp());
}

TEST_F(ConnectToMeetingResponseTest, InvalidCommandIsRefusedAndNothingIsKept) {
    struct Case {
        const char* what;
        BCommand command;
        std::wstring logged;
    };
    BCommand wrongClass = FullAnswer();
    wrongClass.SetCommandClass(98);
    BCommand wrongType = FullAnswer();
    wrongType.SetCommandType(1);
    BCommand noResult = FullAnswer();
    noResult.RemoveParam(Response::ParamResult);
    BCommand noClass = FullAnswer();
    noClass.RemoveParam(BCommand::ParamCommandClass);

    for (const Case& c : {Case{"class 98", wrongClass, L"Response:: invalid command CC=98 CT=2"},
                          Case{"type 1", wrongType, L"Response:: invalid command CC=99 CT=1"},
                          Case{"no result", noResult, L"Response:: invalid command CC=99 CT=2"},
                          Case{"no class", noClass, L"Response:: invalid command CC=0 CT=2"}}) {
        SCOPED_TRACE(c.what);
        fltest::LogCapture log;
        // A record that held an earlier answer is reset, not left half-old.
        Response response(FullAnswer());
        ExpectThrowWithMessage<std::logic_error>([&] { response.Deserialization(c.command); },
                                                 DeserializationError);
        EXPECT_TRUE(log.Contains(LogLevelError, c.logged));
        ExpectReset(response);
    }
}

TEST_F(ConnectToMeetingResponseTest, RefusalIsAStandardExceptionForCallers) {
    BCommand command = FullAnswer();
    command.SetCommandClass(98);
    EXPECT_THROW(Response::FromBCommand(command), std::exception);
}

TEST_F(ConnectToMeetingResponseTest, LaterAnswerReplacesEveryFieldOfAnEarlierOne) {
    Response response(FullAnswer());
    response.Deserialization(Answer(13));
    EXPECT_EQ(13, response.GetResult());
    EXPECT_EQ(L"", response.GetRouterIp());
    EXPECT_TRUE(response.GetWormholeDNSNames().empty());
    EXPECT_TRUE(response.GetAuthToken().IsEmpty());
    EXPECT_TRUE(response.GetAuthTokenId().is_nil());
    EXPECT_EQ(L"Result NOROUTE_MeetingOver", response.ToString());
}

TEST_F(ConnectToMeetingResponseTest, ResultNames) {
    const std::vector<std::pair<int32_t, std::wstring>> names = {
        {0, L"CONNECT"},
        {1, L"NOROUTE_IdNotFound"},
        {2, L"NOROUTE_InvalidAccount"},
        {3, L"NOROUTE_DatabaseError"},
        {4, L"NOROUTE_UnknownResult4"},
        {9, L"NOROUTE_UnknownResult9"},
        {10, L"NOROUTE_MeetingRequiresGathraClient"},
        {11, L"NOROUTE_MeetingIncompatibleVersion"},
        {12, L"NOROUTE_MeetingIdNotFound"},
        {13, L"NOROUTE_MeetingOver"},
        {14, L"NOROUTE_UnknownResult14"},
        {16, L"NOROUTE_UnknownResult16"},
        {17, L"NOROUTE_InvalidParameters"},
        {18, L"NOROUTE_KeepAliveLost"},
        {19, L"NOROUTE_ConditionalAccessDenied"},
        {20, L"NOROUTE_ConditionalAccessError"},
        {21, L"NOROUTE_UnknownResult21"},
        {22, L"NOROUTE_AccountIdentityNotValidated"},
        {23, L"NOROUTE_AccountNotLoggedIn"},
    };
    fltest::LogCapture log;
    for (const auto& [code, name] : names) {
        SCOPED_TRACE(code);
        const Response response(Answer(code));
        EXPECT_EQ(name, response.GetLegacyResultCode());
        if (code != 0) {
            EXPECT_EQ(L"Result " + name, response.ToString());
        }
    }
    EXPECT_FALSE(log.Contains(OutOfRangePrefix));
}

TEST_F(ConnectToMeetingResponseTest, ResultOutOfRangeHasNoName) {
    for (int32_t code : {24, -1, 1000, INT32_MIN}) {
        SCOPED_TRACE(code);
        fltest::LogCapture log;
        const Response response(Answer(code));
        EXPECT_EQ(L"", response.GetLegacyResultCode());
        const std::wstring line = OutOfRangePrefix + std::to_wstring(code);
        EXPECT_TRUE(log.Contains(LogLevelError, line));
        EXPECT_EQ(L"Result ", response.ToString());
    }
}

TEST_F(ConnectToMeetingResponseTest, OutOfRangeLineIsWrittenOnlyWhenErrorLevelIsEnabled) {
    fltest::LogCapture log;
    SetLogLevel(LogLevelCritical);
    const Response response(Answer(24));
    EXPECT_EQ(L"", response.GetLegacyResultCode());
    BCommand command = Answer(0);
    command.SetCommandClass(98);
    Response refused;
    EXPECT_THROW(refused.Deserialization(command), std::logic_error);
    SetLogLevel(LogLevelAll);
    EXPECT_FALSE(log.Contains(OutOfRangePrefix));
    EXPECT_FALSE(log.Contains(L"Response:: invalid command"));
    // With the level lowered again the same calls are logged.
    EXPECT_EQ(L"", response.GetLegacyResultCode());
    EXPECT_THROW(refused.Deserialization(command), std::logic_error);
    EXPECT_TRUE(log.Contains(LogLevelError, std::wstring(OutOfRangePrefix) + L"24"));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Response:: invalid command CC=98 CT=2"));
}

}  // namespace
