#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Application/Shared/ITrayNotificationHandler.h"
#include "Core/Backend/CreativeSystem/FakeCreativeBackend.h"
#include "Core/UIModels/MessageLayerDialogBoxes/RecordingDialogBoxes.h"
#include "MessageLayerFixture.h"

namespace {

using fltest::FakeInterProcess;
using fltest::MessageCommand;
using fltest::TestButton;
using fltest::TestMessage;
using Layer = flgui::CMessageLayer;
using Action = Layer::ButtonAction;

class MessageShowingTest : public fltest::MessageLayerFixture {
protected:
    // Records what the result callback is told.
    Layer::ResultCallback Results() {
        return [this](Action action, bool checked) {
            results.emplace_back(static_cast<uint32_t>(action), checked);
        };
    }
    std::vector<std::pair<uint32_t, bool>> results;
};

TEST_F(MessageShowingTest, IdsOutsideOneToFiftySevenAreRefused) {
    fltest::LogCapture log;
    EXPECT_EQ(Layer::ShowMessageFromID(0, {}, {}), Layer::InvalidId);
    EXPECT_EQ(Layer::ShowMessageFromID(58, {}, {}), Layer::InvalidId);
    EXPECT_TRUE(log.Contains(100, L"MessageLayer.ShowMessageFromID: invalid message ID 0"));
    EXPECT_TRUE(log.Contains(100, L"MessageLayer.ShowMessageFromID: invalid message ID 58"));
    EXPECT_EQ(Layer::ShowMessageFromID(57, {}, {}), Layer::NotAvailable);
    TestMessage message;
    message.id = 57;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(57, {}, {}), Layer::Shown);
    EXPECT_TRUE(Layer::ShowResultIsFailure(Layer::InvalidId));
    EXPECT_TRUE(Layer::ShowResultIsFailure(Layer::NotAvailable));
    EXPECT_FALSE(Layer::ShowResultIsFailure(Layer::NotShown));
    EXPECT_FALSE(Layer::ShowResultIsFailure(Layer::Shown));
}

TEST_F(MessageShowingTest, ButtonsLandAtTheirIndicesWithTimerAndResult) {
    TestMessage message;
    message.buttons = {TestButton{1, 1, L"One"}, TestButton{2, 2, L"Two", L"", 12},
                       TestButton{3, 3, L"Three"}, TestButton{4, 7, L"Four"}, TestButton{5, 1, L"Five"}};
    Keep(message);
    fltest::LogCapture log;
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, Results()), Layer::Shown);
    const auto box = boxes.Last();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"Title");
    EXPECT_EQ(box->message, L"Body");
    EXPECT_EQ(box->ButtonText(0), L"One");
    EXPECT_EQ(box->ButtonText(2), L"Two");
    EXPECT_EQ(box->ButtonText(1), L"Three");
    EXPECT_EQ(box->ButtonText(3), L"Four");
    EXPECT_EQ(box->buttons.size(), 4U);
    EXPECT_TRUE(log.Contains(
        100, L"CMessageLayer::ShowMessageBox: Invalid Button ID. No Button displayed for this ID."));
    ASSERT_TRUE(box->timer);
    EXPECT_EQ(*box->timer, std::make_pair(12U, 2));
    EXPECT_EQ(box->showCalls, 1);
    EXPECT_FALSE(box->blockedForRemoteInput);
    EXPECT_EQ(box->dontShowKey, L"");

    ASSERT_TRUE(box->Press(2, true));
    EXPECT_EQ(results, (std::vector<std::pair<uint32_t, bool>>{{2, true}}));
    // The closed box without a remembered button reports nothing.
    box->resultCallback(-1, false);
    EXPECT_EQ(results.size(), 1U);
}

TEST_F(MessageShowingTest, PlaceholdersOfTheCallerComeBeforeTheStandardOnes) {
    TestMessage message;
    message.text = L"@@id@@ @@id@@ @@who@@";
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {{L"@@who@@", L"you"}}, {}), Layer::Shown);
    ASSERT_TRUE(boxes.Last());
    EXPECT_EQ(boxes.Last()->message, L"5 @@id@@ you");
    // The kept record itself is never changed.
    EXPECT_EQ(Layer::GetSavedMessage(10).messageText, L"@@id@@ @@id@@ @@who@@");
}

TEST_F(MessageShowingTest, DontShowAgainSettingHoldsOnlyMessagesThatOfferIt) {
    settings->RegisterProperty(L"MsgBoxDontShow\\ML10", flsettings::SettingValue(false),
                               flsettings::PropertyFlag::KindBool);
    SetBool(L"MsgBoxDontShow\\ML10", true);
    TestMessage message;
    message.offerDontShowAgain = true;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::NotShown);
    EXPECT_TRUE(boxes.Boxes().empty());

    message.offerDontShowAgain = false;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);
    ASSERT_TRUE(boxes.Last());
    EXPECT_EQ(boxes.Last()->dontShowKey, L"");

    SetBool(L"MsgBoxDontShow\\ML10", false);
    message.offerDontShowAgain = true;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);
    EXPECT_EQ(boxes.Last()->dontShowKey, L"MsgBoxDontShow\\ML10");
}

TEST_F(MessageShowingTest, ShowConditionsHoldTheMessageBack) {
    TestMessage message;
    message.showCondition = 1;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::NotShown);

    // Condition 2: the fake IPC object has no peer connection and the owner is no administrator.
    message.showCondition = 2;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::NotShown);
    EXPECT_TRUE(boxes.Boxes().empty());
    ipc->SetConnected(true);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);
    ipc->SetConnected(false);
    flplatform::ProcessInfo::SetGroupLookupForTests([](uid_t) { return std::vector<std::string>{"sudo"}; });
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);

    // Any other condition is none.
    message.showCondition = 3;
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);
    EXPECT_EQ(boxes.Boxes().size(), 3U);
}

TEST_F(MessageShowingTest, MessagesThirtyFourAndFortySixBlockRemoteInput) {
    for (int32_t id : {34, 46, 33}) {
        TestMessage message;
        message.id = id;
        Keep(message);
        EXPECT_EQ(Layer::ShowMessageFromID(id, {}, {}), Layer::Shown);
        ASSERT_TRUE(boxes.Last());
        EXPECT_EQ(boxes.Last()->blockedForRemoteInput, id != 33) << id;
    }
}

TEST_F(MessageShowingTest, WithoutAHandlerTheBoxIsNotShown) {
    flgui::MessageBoxHandlerHolder::ResetForTests();
    Keep(TestMessage());
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);
    ASSERT_TRUE(boxes.Last());
    EXPECT_EQ(boxes.Last()->showCalls, 0);
}

TEST_F(MessageShowingTest, DisplayTypesThatShowNothing) {
    fltest::LogCapture log;
    TestMessage message;
    message.displayType = 5;
    message.text = L"data";
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::NotShown);
    EXPECT_EQ(Layer::GetMessageText(10), L"data");

    Layer::MessageParameters record;
    record.displayType = 3;
    EXPECT_FALSE(Layer::ShowSpecificMessage(record, {}, {}, {}));
    EXPECT_TRUE(log.Contains(100, L"CMessageLayer::ShowSpecificMessage: No matching display type found: 3"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MessageShowingTest, HostedBrowserDialogGetsAddressButtonsAndSize) {
    TestMessage message;
    message.displayType = 2;
    message.webAddress = L"https://x/@@id@@";
    message.width = 640;
    message.height = 480;
    message.buttons = {TestButton{1, 4, L"Open", L"https://y"}};
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), Layer::Shown);
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].webAddress, L"https://x/5");
    ASSERT_TRUE(dialogs[0].size);
    EXPECT_EQ(*dialogs[0].size, (flshared::Dimensions{640, 480}));
    ASSERT_EQ(dialogs[0].buttons.size(), 1U);
    ASSERT_TRUE(dialogs[0].buttons[0].callback);
    dialogs[0].buttons[0].callback();
    EXPECT_EQ(Started(), (std::vector<std::vector<std::string>>{{"xdg-open", "https://y"}}));

    // A record whose size is unusable still describes the dialog, without a size.
    fltest::LogCapture log;
    Layer::MessageParameters record = Layer::GetSavedMessage(10);
    record.dialogWidth = 0;
    EXPECT_TRUE(Layer::ShowSpecificMessage(record, {}, {}, {}));
    EXPECT_TRUE(log.Contains(
        100, L"CMessageLayer::ShowSpecificMessage: Invalid window size for HostedBrowserDialog"));
    ASSERT_EQ(dialogs.size(), 2U);
    EXPECT_FALSE(dialogs[1].size);
}

TEST_F(MessageShowingTest, ButtonCallbacksByActionType) {
    fltest::LogCapture log;
    const auto recorder = std::make_shared<fltest::RecordingDialogBoxes>(10);
    const auto callbackOf = [&](uint32_t action, std::wstring parameter = L"") {
        Layer::ButtonProperties button;
        button.buttonId = 3;
        button.actionType = static_cast<Action>(action);
        button.text = L"B";
        button.actionParameter = std::move(parameter);
        return Layer::GetCallbackToButton(button, recorder);
    };
    EXPECT_FALSE(callbackOf(0));
    EXPECT_FALSE(callbackOf(5));
    EXPECT_TRUE(log.Contains(
        100, L"CMessageLayer::GetCallbackToButton: Action type \"Auto\" invalid for message box."));
    EXPECT_TRUE(recorder->Calls().empty());

    for (uint32_t action : {1U, 2U, 3U, 6U, 7U, 9U, 42U}) {
        const auto callback = callbackOf(action);
        ASSERT_TRUE(callback) << action;
        callback();
    }
    EXPECT_TRUE(
        log.Contains(100, L"CMessageLayer::GetCallbackToButton: invalid action type for message box."));
    callbackOf(4, L"www.x")();
    const auto calls = recorder->Calls();
    ASSERT_EQ(calls.size(), 8U * 3U + 1U);
    EXPECT_EQ(std::vector<std::wstring>(calls.begin(), calls.begin() + 3),
              (std::vector<std::wstring>{L"commit", L"action 3 1", L"text B"}));
    EXPECT_EQ(std::vector<std::wstring>(calls.end() - 4, calls.end()),
              (std::vector<std::wstring>{L"commit", L"action 3 4", L"text B", L"parameter www.x"}));
    EXPECT_EQ(Started(), (std::vector<std::vector<std::string>>{{"xdg-open", "https://www.x"}}));

    // Without a recorder the statistics wrapper adds nothing: types without an action of their own get no
    // callback at all.
    Layer::ButtonProperties plain;
    plain.actionType = static_cast<Action>(1);
    EXPECT_FALSE(Layer::GetCallbackToButton(plain, {}));
}

struct AutoActionCase {
    const char* name;
    std::wstring address;
    std::vector<std::vector<std::string>> started;
};

class AutoActionAddressTest : public MessageShowingTest,
                              public ::testing::WithParamInterface<AutoActionCase> {};

TEST_P(AutoActionAddressTest, OpensOnlyWebAddressesWithoutAPress) {
    TestMessage message;
    message.displayType = 4;
    message.mode = Layer::ModeShowNow;
    message.buttons = {TestButton{1, 4, L"", GetParam().address}};
    Layer::DisplayBCommandMessage(MessageCommand(message), FakeInterProcess::ResultAnswerReceived);
    EXPECT_EQ(Started(), GetParam().started);

    // Kept, the same message is shown on request; an invalid one is kept as invalid and shows nothing.
    message.mode = Layer::ModeKeep;
    Layer::SaveBCommand(MessageCommand(message));
    const bool valid = !GetParam().started.empty();
    EXPECT_EQ(Layer::GetSavedMessage(10).valid, valid);
    EXPECT_EQ(Layer::GetSavedMessage(10).messageId, 10);
    EXPECT_EQ(Layer::ShowMessageFromID(10, {}, {}), valid ? Layer::Shown : Layer::NotAvailable);
    EXPECT_EQ(Started().size(), valid ? 2U : 0U);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    S6, AutoActionAddressTest,
    ::testing::Values(AutoActionCase{"Www", L"www.x", {{"xdg-open", "https://www.x"}}},
                      AutoActionCase{"Http", L"http://x", {{"xdg-open", "http://x"}}},
                      AutoActionCase{"Https", L"https://x/?a=b c", {{"xdg-open", "https://x/?a=b c"}}},
                      AutoActionCase{"Javascript", L"javascript:x", {}},
                      AutoActionCase{"File", L"file:///x", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageShowingTest, AutoActionWithoutAUsableFirstButtonDoesNothing) {
    fltest::LogCapture log;
    Layer::MessageParameters record;
    record.displayType = 4;
    Layer::ExecuteAutoAction(record);
    EXPECT_TRUE(
        log.Contains(100, L"CMessageLayer::ExecuteAutoAction: No properties for auto action. Nothing done."));
    record.buttons.resize(1);
    record.buttons[0].actionType = static_cast<Action>(1);
    Layer::ExecuteAutoAction(record);
    EXPECT_TRUE(log.Contains(
        100, L"CMessageLayer::ExecuteAutoAction: Function for auto action is null. Nothing done."));
    Layer::ShowBrowserWindow(L"ftp://x");
    EXPECT_TRUE(
        log.Contains(100, L"CMessageLayer::ShowBrowserWindow: URL is not valid. no browser window opened."));
    EXPECT_TRUE(Started().empty());
}

class CreativeShowingTest : public MessageShowingTest {
protected:
    void SetUp() override {
        MessageShowingTest::SetUp();
        // Offline at Init, so Init itself requests nothing.
        SetBool(L"Is_Logged_In", false);
        backend = std::make_shared<fltest::FakeCreativeBackend>();
        Layer::Init({}, nullptr, backend);
    }
    std::shared_ptr<fltest::FakeCreativeBackend> backend;
    fltest::RecordingDialogBoxesCreator recorders;
};

TEST_F(CreativeShowingTest, MessageThirtyFourGoesToTheTimedCreative) {
    // No kept message 34 with an action-9 button: the time-out handed over is 0.
    EXPECT_EQ(Layer::ShowMessageFromID(34, {}, Results()), Layer::Shown);
    TestMessage message;
    message.id = 34;
    message.buttons = {TestButton{1, 9, L"Later", L"", 0}, TestButton{3, 1, L"Now", L"", 30},
                       TestButton{2, 9, L"Later", L"", 20}, TestButton{4, 9, L"Later", L"", 25}};
    Keep(message);
    EXPECT_EQ(Layer::ShowMessageFromID(34, {}, Results()), Layer::Shown);
    const auto requests = backend->Requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_TRUE(requests[0].timed);
    EXPECT_EQ(requests[0].timeoutSeconds, 0U);
    EXPECT_EQ(requests[1].timeoutSeconds, 20U);
    requests[1].completion(true);
    requests[1].completion(false);
    EXPECT_EQ(results, (std::vector<std::pair<uint32_t, bool>>{{1, false}, {9, false}}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CreativeShowingTest, CreativeKindsByMessageAndTheKeptMessageAsFallback) {
    for (int32_t id : {6, 14, 47, 46}) {
        TestMessage message;
        message.id = id;
        message.buttons = {TestButton{1, 1, L"Fine"}};
        Keep(message);
        EXPECT_EQ(Layer::ShowMessageFromID(id, {}, Results()), Layer::Shown);
    }
    const auto requests = backend->Requests();
    ASSERT_EQ(requests.size(), 4U);
    std::vector<uint32_t> kinds;
    for (const auto& request : requests) kinds.push_back(request.kind);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{1, 5, 5, 15}));
    EXPECT_TRUE(boxes.Boxes().empty());

    // The backend had no creative of the kind: the kept message 46 is shown, with its statistics recorder.
    requests[3].fallback();
    const auto box = boxes.Last();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->blockedForRemoteInput);
    ASSERT_TRUE(box->Press(0));
    EXPECT_EQ(results, (std::vector<std::pair<uint32_t, bool>>{{1, false}}));
    const auto made = recorders.Made();
    ASSERT_EQ(made.size(), 4U);
    EXPECT_EQ(made[3]->messageId, 46);
    EXPECT_EQ(made[3]->Calls(), (std::vector<std::wstring>{L"commit", L"action 1 1", L"text Fine"}));

    // Other ids skip the backend and have no recorder.
    TestMessage other;
    other.id = 20;
    Keep(other);
    EXPECT_EQ(Layer::ShowMessageFromID(20, {}, {}), Layer::Shown);
    EXPECT_EQ(backend->Requests().size(), 4U);
    EXPECT_EQ(recorders.Made().size(), 4U);
}

TEST_F(MessageShowingTest, InitRequestsTheStartupMessagesNowAndOnEveryComingOnline) {
    // Online at Init: the observer's immediate call and Init's own step both ask (each request empties
    // the record, so neither sees a kept message).
    Layer::Init({}, nullptr, nullptr);
    EXPECT_EQ(RequestedIds(), (std::vector<uint32_t>{39, 1, 33, 34, 39, 1, 33, 34}));
    SetBool(L"Is_Logged_In", false);
    SetBool(L"Is_Logged_In", true);
    EXPECT_EQ(RequestedIds().size(), 12U);
    Layer::Shutdown();
    SetBool(L"Is_Logged_In", false);
    SetBool(L"Is_Logged_In", true);
    EXPECT_EQ(RequestedIds().size(), 12U);
}

// Records the signals it is handed.
class RecordingTrayHandler : public flshared::ITrayNotificationHandler {
public:
    void RegisterForCreateNotifications(CreateSignal& signal) override { createSignals.push_back(&signal); }
    void RegisterForCloseNotifications(CloseSignal&) override { ++closeRegistrations; }
    std::vector<CreateSignal*> createSignals;
    int closeRegistrations = 0;
};

TEST_F(MessageShowingTest, InitRegistersTheTraySignalWhileTheHandlerExists) {
    SetBool(L"Is_Logged_In", false);
    auto tray = std::make_shared<RecordingTrayHandler>();
    Layer::Init(tray, nullptr, nullptr);
    ASSERT_EQ(tray->createSignals.size(), 1U);
    EXPECT_EQ(tray->closeRegistrations, 0);
    Layer::Shutdown();

    std::weak_ptr<flshared::ITrayNotificationHandler> gone;
    {
        auto shortLived = std::make_shared<RecordingTrayHandler>();
        gone = shortLived;
    }
    Layer::Init(gone, nullptr, nullptr);
    EXPECT_TRUE(ipc->Sends().empty());
}

TEST_F(MessageShowingTest, EndToEndKeptReplyShownThroughTheCreativeFallback) {
    SetBool(L"Is_Logged_In", false);
    auto backend = std::make_shared<fltest::FakeCreativeBackend>();
    backend->fallbackAtOnce = true;
    fltest::RecordingDialogBoxesCreator recorders;
    Layer::Init({}, nullptr, backend);
    ASSERT_TRUE(ipc->Sends().empty());
    SetBool(L"Is_Logged_In", true);
    ASSERT_EQ(RequestedIds(), (std::vector<uint32_t>{39, 1, 33, 34}));

    TestMessage message;
    message.id = 34;
    message.mode = Layer::ModeKeep;
    message.title = L"Welcome @@version@@";
    message.text = L"Your ID: @@id@@";
    message.buttons = {TestButton{1, 6, L"Got it"}, TestButton{3, 4, L"More", L"www.example.test"}};
    // Answers the requests for 39, 1 and 33 with nothing usable, then 34 with the message.
    for (int i = 0; i < 3; ++i) ipc->ReleaseNext(flhelper::BCommand(), FakeInterProcess::ResultTimedOut);
    ASSERT_TRUE(ipc->ReleaseNext(MessageCommand(message)));
    ASSERT_TRUE(Layer::IsMessageSaved(34));
    EXPECT_TRUE(boxes.Boxes().empty());

    EXPECT_EQ(Layer::ShowMessageFromID(34, {}, Results()), Layer::Shown);
    ASSERT_EQ(backend->Requests().size(), 1U);
    const auto box = boxes.Last();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"Welcome 15.7.3");
    EXPECT_EQ(box->message, L"Your ID: 5");
    EXPECT_EQ(box->ButtonText(0), L"Got it");
    EXPECT_EQ(box->ButtonText(1), L"More");
    EXPECT_TRUE(box->blockedForRemoteInput);
    ASSERT_TRUE(box->Press(0));
    EXPECT_EQ(results, (std::vector<std::pair<uint32_t, bool>>{{6, false}}));
    ASSERT_EQ(recorders.Made().size(), 1U);
    EXPECT_EQ(recorders.Made()[0]->Calls(),
              (std::vector<std::wstring>{L"commit", L"action 1 6", L"text Got it"}));
    EXPECT_TRUE(Started().empty());

    // The same message in mode 2 is shown at once, without a recorder, and is not kept.
    Layer::ResetForTests();
    message.mode = Layer::ModeShowNow;
    Layer::DisplayBCommandMessage(MessageCommand(message), FakeInterProcess::ResultAnswerReceived);
    EXPECT_FALSE(Layer::IsMessageSaved(34));
    ASSERT_EQ(boxes.Boxes().size(), 2U);
    EXPECT_EQ(boxes.Last()->title, L"Welcome 15.7.3");
    ASSERT_TRUE(boxes.Last()->Press(1));
    EXPECT_EQ(recorders.Made().size(), 1U);
    EXPECT_EQ(Started(), (std::vector<std::vector<std::string>>{{"xdg-open", "https://www.example.test"}}));

    // In mode 2 a held-back message is neither shown nor kept.
    message.holdBack = true;
    Layer::DisplayBCommandMessage(MessageCommand(message), FakeInterProcess::ResultAnswerReceived);
    EXPECT_EQ(boxes.Boxes().size(), 2U);
    EXPECT_FALSE(Layer::IsMessageSaved(34));
}

}  // namespace
