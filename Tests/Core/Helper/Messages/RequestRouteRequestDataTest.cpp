#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Messages/RequestRouteRequestData.h"
#include "Core/Helper/Std/StringConversion.h"
#include "MessageTestHelpers.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::RequestRouteRequestData;
using flhelper::SmartAccessData;
using namespace fltest::messages;

using Ids = std::vector<uint8_t>;

boost::uuids::uuid MakeUuid(const Bytes& bytes) {
    boost::uuids::uuid uuid{};
    for (size_t i = 0; i < bytes.size() && i < 16; ++i) uuid.data[i] = bytes[i];
    return uuid;
}

const boost::uuids::uuid FullKey = MakeUuid(
    {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0x0A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78});

RequestRouteRequestData MakeFullRequest() {
    RequestRouteRequestData request;
    request.SetControlID(L"ctl-7");
    request.SetConnectionMode(-2);
    request.SetActionId(11);
    request.SetClientType(L"Desktop");
    request.SetTargetId(987654321);
    request.SetRAApiData(ToArray({0x5A, 0x5B, 0x5C}));
    request.SetRAApiKey(FullKey);
    request.SetSmartAccessData(MakeSmartAccess());
    request.SetClientInfo(MakeClient());
    return request;
}

class RequestRouteRequestDataTest : public fltest::CoreRuntime {};

TEST_F(RequestRouteRequestDataTest, OnlyTargetIdGivesTargetClientAndClass) {
    RequestRouteRequestData request;
    request.SetTargetId(42);
    const BCommand command = request.ToBCommand();

    EXPECT_EQ(RequestRouteRequestData::CommandType, command.GetCommandType());
    EXPECT_EQ(76, command.GetCommandClass());
    EXPECT_EQ((Ids{6, 9, 254}), command.GetParamIds());
    EXPECT_EQ((Bytes{42, 0, 0, 0}), command.GetParamAsBuffer(6));
    // The empty client record still travels, as a command of class 88 with nothing else.
    EXPECT_EQ((Bytes{0x01, 0x01, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x58}), command.GetParamAsBuffer(9));
}

TEST_F(RequestRouteRequestDataTest, EveryFieldSetIsSentInItsParameter) {
    const RequestRouteRequestData request = MakeFullRequest();
    const BCommand command = request.ToBCommand();

    EXPECT_EQ((Ids{1, 2, 3, 5, 6, 7, 8, 9, 10, 254}), command.GetParamIds());
    EXPECT_EQ(Utf16z("ctl-7"), command.GetParamAsBuffer(1));
    EXPECT_EQ((Bytes{0xFE, 0xFF, 0xFF, 0xFF}), command.GetParamAsBuffer(2));
    EXPECT_EQ((Bytes{11, 0, 0, 0}), command.GetParamAsBuffer(3));
    EXPECT_EQ(Utf16z("Desktop"), command.GetParamAsBuffer(5));
    EXPECT_EQ((Bytes{0xB1, 0x68, 0xDE, 0x3A}), command.GetParamAsBuffer(6));
    EXPECT_EQ((Bytes{0x5A, 0x5B, 0x5C}), command.GetParamAsBuffer(7));
    EXPECT_EQ(Bytes(FullKey.begin(), FullKey.end()), command.GetParamAsBuffer(8));
    EXPECT_EQ(ToBytes(MakeClient().ToBCommand().Serialize()), command.GetParamAsBuffer(9));
    EXPECT_EQ(ToBytes(MakeSmartAccess().ToBCommand().Serialize()), command.GetParamAsBuffer(10));
    // The request does not number itself: the sender does.
    EXPECT_FALSE(command.HasParam(BCommand::ParamCommandID));
}

TEST_F(RequestRouteRequestDataTest, InactiveSmartAccessIsNotSentEvenWithItsOtherFieldsSet) {
    RequestRouteRequestData request;
    SmartAccessData smartAccess = MakeSmartAccess();
    smartAccess.SetAccess(0);
    request.SetSmartAccessData(smartAccess);
    request.SetTargetId(1);
    EXPECT_FALSE(request.ToBCommand().HasParam(RequestRouteRequestData::ParamSmartAccess));
}

TEST_F(RequestRouteRequestDataTest, KeyIsSentUnlessAllSixteenBytesAreZero) {
    RequestRouteRequestData request;
    request.SetRAApiKey(MakeUuid({0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}),
              request.ToBCommand().GetParamAsBuffer(RequestRouteRequestData::ParamRAApiKey));

    request.SetRAApiKey(MakeUuid({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(request.ToBCommand().HasParam(RequestRouteRequestData::ParamRAApiKey));

    request.SetRAApiKey(boost::uuids::uuid{});
    EXPECT_FALSE(request.ToBCommand().HasParam(RequestRouteRequestData::ParamRAApiKey));
}

TEST_F(RequestRouteRequestDataTest, TextFormShowsEveryFieldButNoSecretOrBufferBytes) {
    const std::wstring text = MakeFullRequest().ToString();
    EXPECT_EQ(
        L"RequestRouteRequestDataControlID=ctl-7 ConnectionMode=-2 ActionId=11 ClientType=Desktop "
        L"TargetId=987654321 RAApiData=3 bytes RAApiKey=abcdef01-2345-6789-0abc-def012345678"
        L"  FLVersion:15.8.3 MID:m-1 ClientId:123456789 PreferredRouter:router9 TerminalServerUserId:4 "
        L"SourceId:3"
        L" SmartAccessData Access=2 Account=77 TargetBuddy=88 PaswwordMD5HashB64Enc=set SessionSecret=set "
        L"SessionId=99",
        text);
    for (const wchar_t* hidden : {L"5a", L"5A", L"5b5c", L"SECRETHASH", L"dead", L"DEAD", L"0x"}) {
        EXPECT_EQ(std::wstring::npos, text.find(hidden)) << flstd::WideToUtf8(hidden);
    }
}

TEST_F(RequestRouteRequestDataTest, TextFormOfANewRequest) {
    EXPECT_EQ(
        L"RequestRouteRequestDataControlID= ConnectionMode=0 ActionId=0 ClientType= TargetId=0 RAApiData=0 "
        L"bytes "
        L"RAApiKey=00000000-0000-0000-0000-000000000000"
        L"  FLVersion:0.0.0 MID: ClientId:0 PreferredRouter: TerminalServerUserId:0 SourceId:0"
        L" SmartAccessData Access=0 Account=0 TargetBuddy=0 PaswwordMD5HashB64Enc=unset SessionSecret=unset "
        L"SessionId=0",
        RequestRouteRequestData().ToString());
}

}  // namespace
