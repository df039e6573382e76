#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/CMessageBoxImpl.h"
#include "Application/MessageBoxes/FakeMessageBox.h"
#include "Application/MessageBoxes/IpcMessageBoxCommandHandler.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageBoxes/MorvaAccessMessageBoxCommandHandler.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/MockSettings.h"
#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Process/CommandRunner.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace flcreativesystem {
// Only passed through by the handler; the tests never look inside.
class ICreativeBackend {
public:
    virtual ~ICreativeBackend() = default;
};
}  // namespace flcreativesystem

namespace {

class NullStatisticsHandler : public flguibackend::IBehavioralStatisticsHandler {
public:
    NullStatisticsHandler() = default;
    void SendEventValues(int32_t, bool, const std::string&, const std::string&, const std::string&,
                         uint32_t) override {}
    void SendExperimentEvent(int32_t, bool, const std::string&, const std::string&, const std::string&,
                             uint32_t, const std::string&, uint32_t) override {}
    void SendEvent(const flguibackend::BehavioralStatistics::EventData&) override {}
};

using fltest::FakeMessageBox;
using fltest::FakeMessageBoxCreator;

class CFLMessageBoxHandlerGUITest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flgui::IpcMessageBoxCommandHandler::SetCreateObserverForTests(
            [this](const flgui::IpcMessageBoxCommandHandler& handler) {
                calls.push_back("ipc");
                ipcHandler = &handler;
            });
        flgui::MorvaAccessMessageBoxCommandHandler::SetCreateObserverForTests(
            [this](const flgui::MorvaAccessMessageBoxCommandHandler& handler) {
                calls.push_back("access");
                accessHandler = &handler;
            });
        flplatform::CommandRunner::SetHookForTests([this](const flplatform::CommandRunner::Invocation& call) {
            started.push_back(call.argv);
            return flplatform::CommandRunner::Outcome{true, std::nullopt};
        });
    }
    void TearDown() override {
        flgui::IpcMessageBoxCommandHandler::SetCreateObserverForTests({});
        flgui::MorvaAccessMessageBoxCommandHandler::SetCreateObserverForTests({});
        flplatform::CommandRunner::ResetForTests();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        flgui::MessageBoxHandlerHolder::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::vector<std::string> calls;
    const flgui::IpcMessageBoxCommandHandler* ipcHandler = nullptr;
    const flgui::MorvaAccessMessageBoxCommandHandler* accessHandler = nullptr;
    std::vector<std::vector<std::string>> started;
};

TEST_F(CFLMessageBoxHandlerGUITest, InitCreatesTheIpcHandlerThenTheAccessHandlerWithTheirArguments) {
    auto interProcess = std::make_shared<fltest::FakeInterProcess>();
    flinterprocessbase::InterProcessHolder::Set(interProcess);
    auto root = std::make_shared<fltest::FakeBackendRoot>();
    root->settings = std::make_shared<testing::NiceMock<fltest::MockSettings>>();
    auto creative = std::make_shared<flcreativesystem::ICreativeBackend>();
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> statistics =
        std::make_shared<NullStatisticsHandler>();

    flgui::CFLMessageBoxHandlerGUI handler;
    handler.Init(root, creative, statistics);

    EXPECT_EQ(calls, (std::vector<std::string>{"ipc", "access"}));
    ASSERT_NE(ipcHandler, nullptr);
    EXPECT_EQ(ipcHandler->InterProcess(), interProcess);
    EXPECT_EQ(ipcHandler->Settings(), root->settings);
    EXPECT_EQ(ipcHandler->CreativeBackend(), creative);
    EXPECT_EQ(ipcHandler->StatisticsHandler().lock(), statistics);
    ASSERT_NE(accessHandler, nullptr);
    EXPECT_EQ(accessHandler->BackendRoot(), root);
    EXPECT_EQ(accessHandler->InterProcess(), interProcess);
    EXPECT_EQ(handler.GetBackendRoot(), root);
    EXPECT_EQ(handler.GetIpcMessageBoxCommandHandler().get(), ipcHandler);
    EXPECT_EQ(handler.GetAccessMessageBoxCommandHandler().get(), accessHandler);
}

TEST_F(CFLMessageBoxHandlerGUITest, InitWithoutIpcObjectOrRootSettingsThrowsBeforeAnyHandlerIsMade) {
    struct Case {
        const char* name;
        bool withInterProcess;
        bool withSettings;
    };
    for (const Case& c : {Case{"no IPC object", false, true}, Case{"no settings", true, false},
                          Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        flinterprocessbase::InterProcessHolder::Set(
            c.withInterProcess ? std::make_shared<fltest::FakeInterProcess>() : nullptr);
        auto root = std::make_shared<fltest::FakeBackendRoot>();
        if (c.withSettings) root->settings = std::make_shared<testing::NiceMock<fltest::MockSettings>>();

        flgui::CFLMessageBoxHandlerGUI handler;
        try {
            handler.Init(root, nullptr, {});
            ADD_FAILURE() << "Init did not throw";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "nn_checked nullable is null");
        }
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(handler.GetIpcMessageBoxCommandHandler(), nullptr);
        EXPECT_EQ(handler.GetAccessMessageBoxCommandHandler(), nullptr);
        EXPECT_EQ(handler.GetBackendRoot(), nullptr);
    }
}

TEST_F(CFLMessageBoxHandlerGUITest, PlainBoxHasExactlyTheGivenButtonWithoutCallbackAndIsSweptOnceClosed) {
    FakeMessageBoxCreator creator;
    flgui::CFLMessageBoxHandlerGUI handler;
    handler.ShowMessageBox(L"The message", L"The title", 0, 0, L"Got it");

    const std::shared_ptr<FakeMessageBox> box = creator.Last();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message, L"The message");
    EXPECT_EQ(box->title, L"The title");
    EXPECT_EQ(box->soundType, 0u);
    EXPECT_EQ(box->imageKind, 0);
    ASSERT_EQ(box->buttons.size(), 1u);
    EXPECT_EQ(box->ButtonText(0), L"Got it");
    EXPECT_FALSE(box->ButtonHasCallback(0));
    EXPECT_EQ(box->showCalls, 1);
    EXPECT_EQ(handler.MessageBoxCount(), 1u);

    box->Press(0);
    handler.ShowMessageBox(L"Second", L"Title", 0, 0, L"OK");
    EXPECT_EQ(handler.MessageBoxCount(), 1u);  // the pressed box was swept, the new one kept
    EXPECT_EQ(box.use_count(), 2);             // the test's copy and the creator's list
}

TEST_F(CFLMessageBoxHandlerGUITest, LinkBoxOpensTheUrlCapturedWhenItWasBuilt) {
    FakeMessageBoxCreator creator;
    flgui::CFLMessageBoxHandlerGUI handler;
    std::wstring url = L"https://example.org/info";
    handler.ShowMessageWithLink(L"Read more", L"Open", url);
    url = L"https://changed.example/";

    const std::shared_ptr<FakeMessageBox> box = creator.Last();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, flshared::TranslateString("IDS_FERROLINK_TITLE"));
    EXPECT_EQ(box->message, L"Read more");
    ASSERT_EQ(box->buttons.size(), 2u);
    EXPECT_EQ(box->ButtonText(0), flshared::TranslateString("IDS_OK"));
    EXPECT_FALSE(box->ButtonHasCallback(0));
    EXPECT_EQ(box->ButtonText(1), L"Open");
    EXPECT_EQ(box->extraFlag, 0);
    EXPECT_EQ(box->showCalls, 1);
    EXPECT_EQ(handler.MessageBoxCount(), 1u);

    EXPECT_TRUE(started.empty());
    box->Press(1);
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/info"}}));
}

TEST_F(CFLMessageBoxHandlerGUITest, ModalQuestionIsTrueOnlyForTheFirstButton) {
    FakeMessageBoxCreator creator;
    flgui::CFLMessageBoxHandlerGUI handler;
    struct Case {
        flshared::IMessageBox::MessageBoxButton answer;
        bool expected;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{flshared::IMessageBox::NoButton, false}}) {
        SCOPED_TRACE(c.answer);
        flgui::CMessageBoxImpl::SetCreator([&creator, &c] {
            auto box = std::make_shared<FakeMessageBox>();
            box->SetModalAnswer(c.answer);
            return box;
        });
        EXPECT_EQ(handler.ShowModalQuestion(L"Sure?", L"Question", flshared::IMessageBox::MBBtn_OK,
                                            flshared::IMessageBox::MBBtn_Cancel),
                  c.expected);
    }
    EXPECT_EQ(handler.MessageBoxCount(), 0u);  // modal boxes are not kept
}

TEST_F(CFLMessageBoxHandlerGUITest, ModalQuestionBuildsTwoTranslatedButtonsWithoutTimer) {
    FakeMessageBoxCreator creator;
    flgui::CFLMessageBoxHandlerGUI handler;
    handler.ShowModalQuestion(L"Sure?", L"Question", flshared::IMessageBox::MBBtn_OK,
                              flshared::IMessageBox::MBBtn_Cancel);
    const std::shared_ptr<FakeMessageBox> box = creator.Last();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, L"Question");
    EXPECT_EQ(box->message, L"Sure?");
    ASSERT_EQ(box->buttons.size(), 2u);
    EXPECT_EQ(box->ButtonText(0), flshared::IMessageBox::GetButtonTextId(flshared::IMessageBox::MBBtn_OK));
    EXPECT_EQ(box->ButtonText(1),
              flshared::IMessageBox::GetButtonTextId(flshared::IMessageBox::MBBtn_Cancel));
    EXPECT_FALSE(box->timer.has_value());
    EXPECT_EQ(box->extraFlag, 0);
    EXPECT_EQ(box->modalCalls, 1);
}

TEST_F(CFLMessageBoxHandlerGUITest, HeadlessProductionBoxAnswersNoButtonAndLogsTheBox) {
    fltest::LogCapture log(Home());
    flgui::CFLMessageBoxHandlerGUI handler;
    EXPECT_FALSE(handler.ShowModalQuestion(L"Sure?", L"Question", flshared::IMessageBox::MBBtn_OK,
                                           flshared::IMessageBox::MBBtn_Cancel));
    EXPECT_TRUE(log.Contains(
        100, L"MessageBoxController::showMessageBoxModal: title \"Question\", message \"Sure?\""));

    handler.ShowMessageBox(L"Shown headless", L"Title", 0, 0, L"OK");
    flplatform::MainLoop::Main().RunPending();
    EXPECT_TRUE(log.Contains(100,
                             L"MessageBoxController::showMessageBox: title \"Title\", message \"Shown "
                             L"headless\", buttons [0: \"OK\"]"));
    // A headless box has no window, so the next sweep drops it.
    handler.RemoveClosedMsgBox();
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(handler.MessageBoxCount(), 0u);
}

TEST_F(CFLMessageBoxHandlerGUITest, CreatorsSetTitleMessageButtonsTimerAndDontShowKey) {
    FakeMessageBoxCreator creator;
    auto withButtons = flgui::CMessageBoxImpl::CreateWithButtons(L"T", L"M", 1, 0, 2, 0, 3, 12);
    auto box = creator.Last();
    ASSERT_EQ(box, withButtons);
    EXPECT_EQ(box->buttons.size(), 2u);
    EXPECT_EQ(box->ButtonText(0), flshared::IMessageBox::GetButtonTextId(1));
    EXPECT_EQ(box->ButtonText(2), flshared::IMessageBox::GetButtonTextId(2));
    EXPECT_EQ(box->timer, std::make_pair(12u, 3));

    flgui::CMessageBoxImpl::CreateWithDontShowKey(L"T", L"M", L"MsgBoxDontShow\\ML7");
    EXPECT_EQ(creator.Last()->dontShowKey, L"MsgBoxDontShow\\ML7");
    EXPECT_TRUE(creator.Last()->buttons.empty());
    flgui::CMessageBoxImpl::CreateWithDontShowKey(L"T", L"M", L"");
    EXPECT_EQ(creator.Last()->dontShowKey, L"");
}

TEST_F(CFLMessageBoxHandlerGUITest, HolderHandsOutCopiesAndEmptiesOnReset) {
    EXPECT_EQ(flgui::MessageBoxHandlerHolder::Get(), nullptr);
    auto handler = std::make_shared<flgui::CFLMessageBoxHandlerGUI>();
    flgui::MessageBoxHandlerHolder::Set(handler);
    EXPECT_EQ(flgui::MessageBoxHandlerHolder::Get(), handler);
    flgui::MessageBoxHandlerHolder::ResetForTests();
    EXPECT_EQ(flgui::MessageBoxHandlerHolder::Get(), nullptr);
}

}  // namespace
