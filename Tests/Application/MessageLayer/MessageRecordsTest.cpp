#include <gtest/gtest.h>

#include "Core/Helper/SystemHelpers/SystemNames.h"
#include "MessageLayerFixture.h"

namespace {

using fltest::FakeInterProcess;
using fltest::MessageCommand;
using fltest::TestButton;
using fltest::TestMessage;
using Layer = flgui::CMessageLayer;

class MessageRecordsTest : public fltest::MessageLayerFixture {};

TEST_F(MessageRecordsTest, RequestCarriesTheClientsFactsToTheNetworkSide) {
    Layer::AcquireMessageFromMaster(34, false);
    const auto sends = ipc->Sends();
    ASSERT_EQ(sends.size(), 1U);
    const auto& send = sends[0];
    EXPECT_EQ(send.command.GetCommandClass(), 3);
    EXPECT_EQ(send.command.GetCommandType(), 38);
    EXPECT_EQ(send.command.GetParamUInt32(1).second, 34U);
    EXPECT_EQ(send.command.GetParamString(2).second, L"de");
    EXPECT_EQ(send.command.GetParamString(3).second, GetLocaleCountryCode());
    EXPECT_EQ(send.command.GetParamUInt32(4).second, 5U);
    EXPECT_EQ(send.command.GetParamString(5).second, L"15.7.3");
    EXPECT_EQ(send.command.GetParamString(6).second, L"BK");
    EXPECT_EQ(send.destinationMask, 1U);
    EXPECT_EQ(send.timeoutSeconds, 10U);
    EXPECT_TRUE(send.hasCallback);
}

TEST_F(MessageRecordsTest, WithoutAClientIdNothingIsRequested) {
    flsettings::WriteSettingInt(settings, L"ClientIdOfSession", 0);
    fltest::LogCapture log;
    Layer::AcquireMessageFromMaster(34, true);
    EXPECT_TRUE(ipc->Sends().empty());
    EXPECT_TRUE(log.Contains(400, L"CMessageLayer::AcquireMessageFromMaster: no Ferrolink ID"));
}

struct StartupCase {
    const char* name;
    uint32_t edition;
    std::vector<uint32_t> requested;
};

class StartupRequestsTest : public fltest::MessageLayerFixture,
                            public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupRequestsTest, RequestsTheEditionsMessagesInOrder) {
    flversion::SetEditionId(GetParam().edition);
    Layer::AcquireStartupMessages();
    EXPECT_EQ(RequestedIds(), GetParam().requested);
}

INSTANTIATE_TEST_SUITE_P(Editions, StartupRequestsTest,
                         ::testing::Values(StartupCase{"MeetingJoin", 10, {39, 1, 33, 34}},
                                           StartupCase{"Customised", 11, {39, 1, 34}},
                                           StartupCase{"MeetingBrand", 28, {}},
                                           StartupCase{"Edition1", 1, {1, 34, 36, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageRecordsTest, SessionEndRequestsOnlyForRealEndCodes) {
    Layer::OnSessionEndCode(0);
    Layer::OnSessionEndCode(10802);
    EXPECT_TRUE(ipc->Sends().empty());
    Layer::OnSessionEndCode(1);
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{6, 14}));
}

TEST_F(MessageRecordsTest, AReplyThatTimedOutOrFailedLeavesTheRecordEmpty) {
    struct Case {
        uint8_t result;
        int level;
        const wchar_t* line;
    };
    for (const Case& c :
         {Case{FakeInterProcess::ResultTimedOut, 200,
               L"CMessageLayer::DisplayBCommandMessage: Timeout for master message."},
          Case{FakeInterProcess::ResultFailed, 100, L"CMessageLayer::DisplayBCommandMessage: canceled"}}) {
        SCOPED_TRACE(c.line);
        fltest::LogCapture log;
        const auto before = ipc->Sends().size();
        Layer::AcquireMessageFromMaster(12, false);
        ASSERT_EQ(ipc->Sends().size(), before + 1);
        ipc->ReleaseAll(c.result);
        EXPECT_TRUE(log.Contains(c.level, c.line));
        EXPECT_EQ(Layer::GetSavedMessage(12), Layer::MessageParameters());
        EXPECT_EQ(Layer::ShowMessageFromID(12, {}, {}), Layer::NotAvailable);
    }
    // Each request above was sent although the one before had been made: nothing valid is kept.
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{12, 12}));
}

TEST_F(MessageRecordsTest, AReplyInKeepModeIsKeptAndRaisesTheSignal) {
    std::vector<int32_t> told;
    auto connection = Layer::RegisterForMessage([&](int32_t id) { told.push_back(id); }, 12, true);
    ASSERT_EQ(RequestedIds(), std::vector<uint32_t>{12});
    TestMessage message;
    message.id = 12;
    message.displayType = 5;
    message.mode = Layer::ModeKeep;
    message.text = L"data";
    ASSERT_TRUE(ipc->ReleaseNext(MessageCommand(message)));
    EXPECT_EQ(told, std::vector<int32_t>{12});
    EXPECT_EQ(Layer::GetMessageText(12), L"data");
    // Kept and valid: neither a second registration nor a request without force asks again, and the new
    // slot is told at once.
    auto second = Layer::RegisterForMessage([&](int32_t id) { told.push_back(id * 10); }, 12, true);
    Layer::AcquireMessageFromMaster(12, false);
    EXPECT_EQ(told, (std::vector<int32_t>{12, 120}));
    EXPECT_EQ(RequestedIds(), std::vector<uint32_t>{12});
    // A forced request empties the kept record first.
    Layer::AcquireMessageFromMaster(12, true);
    EXPECT_EQ(Layer::GetMessageText(12), L"");
    EXPECT_FALSE(Layer::IsMessageSaved(12));
}

TEST_F(MessageRecordsTest, ACommandWithoutMessageIdIsLoggedAndNotKept) {
    fltest::LogCapture log;
    TestMessage message;
    message.id.reset();
    message.displayType = 5;
    Layer::SaveBCommand(MessageCommand(message));
    message.mode = Layer::ModeKeep;
    Layer::DisplayBCommandMessage(MessageCommand(message), FakeInterProcess::ResultAnswerReceived);
    EXPECT_TRUE(log.Contains(100, L"CMessageLayer::SaveBCommand: Message id was not set."));
    EXPECT_TRUE(log.Contains(300, L"CMessageLayer::DisplayBCommandMessage: Message id not set"));
    EXPECT_EQ(Layer::GetSavedMessage(0), Layer::MessageParameters());
    EXPECT_FALSE(Layer::IsMessageSaved(0));
}

TEST_F(MessageRecordsTest, AnInvalidPushedMessageStaysInvalidAndAnUnknownModeIsLogged) {
    fltest::LogCapture log;
    TestMessage message;
    message.displayType = 3;
    Keep(message);
    EXPECT_TRUE(log.Contains(100, L"CMessageLayer::SaveBCommand: Message with id 10 was invalid"));
    EXPECT_FALSE(Layer::IsMessageSaved(10));

    message.displayType = 5;
    message.mode = 7;
    Layer::DisplayBCommandMessage(MessageCommand(message), FakeInterProcess::ResultAnswerReceived);
    EXPECT_TRUE(log.Contains(
        300, L"CMessageLayer::DisplayBCommandMessage: Invalid message mode 7 for Master message 10."));
    message.displayType = 3;
    message.mode = 1;
    Layer::DisplayBCommandMessage(MessageCommand(message), FakeInterProcess::ResultAnswerReceived);
    EXPECT_TRUE(log.Contains(300, L"CMessageLayer::DisplayBCommandMessage: Invalid message. Message ID 10"));
    EXPECT_FALSE(Layer::IsMessageSaved(10));
}

TEST_F(MessageRecordsTest, ReadsEveryFieldAndUnescapesTheTexts) {
    TestMessage message;
    message.id = 21;
    message.text = L"a\\nb";
    message.title = L"T\\n";
    message.buttons = {TestButton{3, 4, L"Open", L"https://x", 12}};
    message.offerDontShowAgain = true;
    message.showCondition = 2;
    auto command = MessageCommand(message);
    command.AddParamString(22, L"x\\ny\\\\n");
    command.AddParamString(27, L"t27");
    command.AddParamString(31, L"t31");
    command.AddParamInt32(29, 29);
    const auto record = Layer::GetMessageParametersFromBCommand(command);
    EXPECT_EQ(record.messageText, L"a\nb");
    EXPECT_EQ(record.title, L"T\n");
    EXPECT_EQ(record.text22, L"x\ny\\\n");
    EXPECT_EQ(record.text27, L"t27");
    EXPECT_EQ(record.text31, L"t31");
    EXPECT_EQ(record.value29, 29);
    EXPECT_EQ(record.messageId, 21);
    EXPECT_TRUE(record.offerDontShowAgain);
    EXPECT_EQ(record.showCondition, 2);
    ASSERT_EQ(record.buttons.size(), 1U);
    EXPECT_EQ(record.buttons[0].buttonId, 3U);
    EXPECT_EQ(record.buttons[0].actionType, 4U);
    EXPECT_EQ(record.buttons[0].text, L"Open");
    EXPECT_EQ(record.buttons[0].actionParameter, L"https://x");
    EXPECT_EQ(record.buttons[0].timeoutSeconds, 12U);
    EXPECT_TRUE(record.valid);
}

TEST_F(MessageRecordsTest, AButtonListThatOverrunsGivesNoButtons) {
    fltest::LogCapture log;
    TestMessage message;
    auto command = MessageCommand(message);
    const auto list = fltest::ButtonList({TestButton{}, TestButton{2}});
    ASSERT_GT(list.GetLength(), 0U);
    // The last tuple announces one byte more than remains.
    const std::vector<uint8_t> bytes(list.GetData(), list.GetData() + (list.GetLength() - 1));
    command.AddParamByteArray(28, flstd::ByteArrayWrapper(bytes.data(), bytes.size()));
    const auto record = Layer::GetMessageParametersFromBCommand(command);
    EXPECT_TRUE(record.buttons.empty());
    EXPECT_TRUE(record.valid);
    const auto lines = log.LinesWith(
        L"CMessageLayer::GetMessageParametersFromBCommand(): Caught exception while retrieving "
        L"ButtonProperties: ");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(log.Contains(400,
                             L"CMessageLayer::GetMessageParametersFromBCommand(): Caught exception while "
                             L"retrieving ButtonProperties:  ByteArrayHelper::ByteArrayTupleToVector(): "
                             L"length ("));
    EXPECT_NE(lines[0].find("is larger than bytes left in buffer"), std::string::npos);
}

struct ValidityCase {
    const char* name;
    int32_t displayType;
    int32_t width;
    int32_t height;
    std::wstring webAddress;
    std::wstring buttonAddress;  // of an action-4 button; none when empty
    std::wstring text;
    bool valid;
};

class MessageValidityTest : public fltest::MessageLayerFixture,
                            public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(MessageValidityTest, DecidesByDisplayTypeSizeAndAddresses) {
    const auto& c = GetParam();
    TestMessage message;
    message.displayType = c.displayType;
    message.width = c.width;
    message.height = c.height;
    message.webAddress = c.webAddress;
    message.text = c.text;
    if (!c.buttonAddress.empty()) message.buttons = {TestButton{1, 4, L"Go", c.buttonAddress}};
    EXPECT_EQ(Layer::GetMessageParametersFromBCommand(MessageCommand(message)).valid, c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Records, MessageValidityTest,
    ::testing::Values(ValidityCase{"Browser0x300", 2, 0, 300, L"https://x", L"", L"", false},
                      ValidityCase{"Browser5001x300", 2, 5001, 300, L"https://x", L"", L"", false},
                      ValidityCase{"Browser300x5001", 2, 300, 5001, L"https://x", L"", L"", false},
                      ValidityCase{"Browser5000x5000", 2, 5000, 5000, L"https://x", L"", L"", true},
                      ValidityCase{"Browser1x1", 2, 1, 1, L"www.x", L"", L"", true},
                      ValidityCase{"BrowserUpperCaseHttp", 2, 10, 10, L"HTTP://x", L"", L"", false},
                      ValidityCase{"BrowserBlankBeforeHttps", 2, 10, 10, L" https://x", L"", L"", false},
                      ValidityCase{"BrowserNoAddress", 2, 10, 10, L"", L"", L"", false},
                      ValidityCase{"BoxButtonWww", 1, 0, 0, L"", L"www.x", L"", true},
                      ValidityCase{"BoxButtonHttp", 1, 0, 0, L"", L"http://x", L"", true},
                      ValidityCase{"BoxButtonJavascript", 1, 0, 0, L"", L"javascript:x", L"", false},
                      ValidityCase{"BoxButtonFile", 4, 0, 0, L"", L"file:///x", L"", false},
                      ValidityCase{"AutoAction", 4, 0, 0, L"", L"", L"", true},
                      ValidityCase{"DataWithText", 5, 0, 0, L"", L"", L"t", true},
                      ValidityCase{"DataWithoutText", 5, 0, 0, L"", L"", L"", false},
                      ValidityCase{"Type3", 3, 0, 0, L"", L"", L"t", false},
                      ValidityCase{"Type0", 0, 0, 0, L"", L"", L"t", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageRecordsTest, PlaceholdersReplaceOnlyTheirFirstOccurrence) {
    Layer::MessageParameters message;
    message.messageText = L"@@id@@ and @@id@@";
    message.title = L"@@version@@";
    message.webAddress = L"https://x/?ic=@@ic@@&l=@@lng@@";
    message.text22 = L"@@companyname@@!";
    message.buttons.resize(1);
    message.buttons[0].actionParameter = L"p=@@id@@";
    Layer::ApplyPlaceholders(message, Layer::GetStandardPlaceholders());
    EXPECT_EQ(message.messageText, L"5 and @@id@@");
    EXPECT_EQ(message.title, L"15.7.3");
    EXPECT_EQ(message.webAddress, L"https://x/?ic=4242&l=de");
    EXPECT_EQ(message.text22, L"!");
    EXPECT_EQ(message.buttons[0].actionParameter, L"p=5");
}

}  // namespace
