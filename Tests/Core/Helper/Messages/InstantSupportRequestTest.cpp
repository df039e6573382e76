#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Messages/InstantSupportRequest.h"
#include "Core/Helper/Utilities/SupportSessionIdentifier.h"
#include "MessageTestHelpers.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::ClientInfo;
using flhelper::InstantSupportRequest;
using flhelper::SupportSessionIdentifier;
using namespace fltest::messages;

using Ids = std::vector<uint8_t>;

InstantSupportRequest MakeValidRequest() {
    InstantSupportRequest request;
    request.SetSupportSessionID(SupportSessionIdentifier(12345678));
    request.SetSupportSessionFlags(0x81);
    request.SetConnectionMode(3);
    request.SetClientInfo(MakeClient());
    return request;
}

class InstantSupportRequestTest : public fltest::CoreRuntime {};

TEST_F(InstantSupportRequestTest, ValidRequestWithoutSmartAccess) {
    const InstantSupportRequest request = MakeValidRequest();
    ASSERT_TRUE(request.IsValid());
    const BCommand command = request.ToBCommand();

    EXPECT_EQ(11, command.GetCommandType());
    EXPECT_EQ(33, command.GetCommandClass());
    EXPECT_EQ((Ids{1, 2, 3, 4, 254}), command.GetParamIds());
    EXPECT_EQ(Utf16z("s12-345-678"), command.GetParamAsBuffer(1));
    EXPECT_EQ((Bytes{0x81, 0, 0, 0}), command.GetParamAsBuffer(2));
    EXPECT_EQ((Bytes{3, 0, 0, 0}), command.GetParamAsBuffer(3));
    EXPECT_EQ(ToBytes(MakeClient().ToBCommand().Serialize()), command.GetParamAsBuffer(4));

    EXPECT_EQ(
        L"SupportSessionID s12-345-678, SupportSessionFlags 129, ConnectionMode 3,  FLVersion:15.8.3 MID:m-1 "
        L"ClientId:123456789 PreferredRouter:router9 TerminalServerUserId:4 SourceId:3, NoSmartAccess",
        request.ToString());
}

TEST_F(InstantSupportRequestTest, SmartAccessIsSentWhenGiven) {
    InstantSupportRequest request = MakeValidRequest();
    request.SetSmartAccessData(MakeSmartAccess());
    const BCommand command = request.ToBCommand();

    EXPECT_EQ((Ids{1, 2, 3, 4, 5, 254}), command.GetParamIds());
    EXPECT_EQ(ToBytes(MakeSmartAccess().ToBCommand().Serialize()), command.GetParamAsBuffer(5));
    const std::wstring text = request.ToString();
    EXPECT_NE(std::wstring::npos, text.find(L"SourceId:3, SmartAccessData Access=2 Account=77 TargetBuddy=88 "
                                            L"PaswwordMD5HashB64Enc=set SessionSecret=set SessionId=99"));
    EXPECT_EQ(std::wstring::npos, text.find(L"SECRETHASH"));

    request.ClearSmartAccessData();
    EXPECT_FALSE(request.ToBCommand().HasParam(5));
}

TEST_F(InstantSupportRequestTest, InvalidRequestGivesTheEmptyCommand) {
    const struct {
        const char* what;
        std::function<void(InstantSupportRequest&)> spoil;
    } cases[] = {
        {"client id 0",
         [](InstantSupportRequest& r) {
             ClientInfo client = MakeClient();
             client.SetClientId(0);
             r.SetClientInfo(client);
         }},
        {"no session number",
         [](InstantSupportRequest& r) { r.SetSupportSessionID(SupportSessionIdentifier()); }},
        {"typed session text without number",
         [](InstantSupportRequest& r) { r.SetSupportSessionID(SupportSessionIdentifier(L"12-345-678")); }},
        {"flags 0", [](InstantSupportRequest& r) { r.SetSupportSessionFlags(0); }},
        {"mode 0", [](InstantSupportRequest& r) { r.SetConnectionMode(0); }},
        {"no MID",
         [](InstantSupportRequest& r) {
             ClientInfo client = MakeClient();
             client.SetMID(L"");
             r.SetClientInfo(client);
         }},
        {"version major 0",
         [](InstantSupportRequest& r) {
             ClientInfo client = MakeClient();
             client.SetVersion(MakeVersion(0, 8, 3));
             r.SetClientInfo(client);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstantSupportRequest request = MakeValidRequest();
        request.SetSmartAccessData(MakeSmartAccess());
        c.spoil(request);
        EXPECT_FALSE(request.IsValid());
        const BCommand command = request.ToBCommand();
        EXPECT_EQ(0, command.GetCommandType());
        EXPECT_EQ(0u, command.GetParamCount());
    }
    EXPECT_FALSE(InstantSupportRequest().IsValid());
}

TEST_F(InstantSupportRequestTest, FlagsAndModePrintSigned) {
    InstantSupportRequest request = MakeValidRequest();
    request.SetSupportSessionFlags(0xFFFFFFFFu);
    request.SetConnectionMode(0x80000000u);
    EXPECT_EQ(0u, request.ToString().find(
                      L"SupportSessionID s12-345-678, SupportSessionFlags -1, ConnectionMode -2147483648, "));
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF, 0xFF}), request.ToBCommand().GetParamAsBuffer(2));
}

}  // namespace
