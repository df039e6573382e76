#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"
#include "Application/MessageBoxes/FakeMessageBox.h"
#include "Application/MessageBoxes/MessageBoxHandlerHolder.h"
#include "Application/MessageLayer/CMessageLayer.h"
#include "Application/MessageLayer/HostedBrowserDialog.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "MessageCommands.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/Localization/StringTable.h"
#include "Platform/Process/CommandRunner.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace fltest {

// The message layer's process: settings in the process-wide holder with the client online as 5, edition 10,
// every message box a recording fake with a process-wide handler, a fake IPC object that answers nothing
// until the test says (Hold), a URL-opener hook that records what would have been started, a process owner
// outside the administrators' groups, and a fresh layer.
class MessageLayerFixture : public CoreRuntime {
protected:
    using Layer = flgui::CMessageLayer;

    void SetUp() override {
        CoreRuntime::SetUp();
        Layer::ResetForTests();
        settings = std::make_shared<flhelper::Settings>(L"MessageLayerTestSettings", 0,
                                                        flhelper::Settings::ConverterList{});
        settings->RegisterProperty(L"Is_Logged_In", flsettings::SettingValue(false),
                                   flsettings::PropertyFlag::KindBool);
        settings->RegisterProperty(L"ClientIdOfSession", flsettings::SettingValue(int32_t{0}),
                                   flsettings::PropertyFlag::KindInt32);
        settings->RegisterProperty(L"ClientIC", flsettings::SettingValue(int32_t{0}),
                                   flsettings::PropertyFlag::KindInt32);
        settings->RegisterProperty(L"Version", flsettings::SettingValue(std::wstring()),
                                   flsettings::PropertyFlag::KindString);
        flsettings::WriteSettingInt(settings, L"ClientIdOfSession", 5);
        flsettings::WriteSettingInt(settings, L"ClientIC", 4242);
        flsettings::WriteSettingString(settings, L"Version", L"15.7.3");
        flsettings::SetSettingValueBool(settings, L"Is_Logged_In", true);
        flshared::SettingsHolder::Set(settings);

        flversion::SetEditionId(10);
        flplatform::StringTable::SetEntryForTests("IDS_LNG", "de");
        flplatform::ProcessInfo::SetGroupLookupForTests(
            [](uid_t) { return std::vector<std::string>{"users"}; });
        flplatform::CommandRunner::SetHookForTests([this](const flplatform::CommandRunner::Invocation& call) {
            std::lock_guard lock(startedMutex);
            started.push_back(call.argv);
            return flplatform::CommandRunner::Outcome{true, std::nullopt};
        });

        ipc = std::make_shared<FakeInterProcess>();
        ipc->SetMode(FakeInterProcess::Mode::Hold);
        flinterprocessbase::InterProcessHolder::Set(ipc);
        flgui::MessageBoxHandlerHolder::Set(std::make_shared<flgui::CFLMessageBoxHandlerGUI>());
        flgui::HostedBrowserDialog::SetPresenterForTests(
            [this](const flgui::HostedBrowserDialog::Description& d) {
                std::lock_guard lock(startedMutex);
                dialogs.push_back(d);
            });
    }

    void TearDown() override {
        Layer::ResetForTests();
        flgui::HostedBrowserDialog::SetPresenterForTests({});
        flgui::MessageBoxHandlerHolder::ResetForTests();
        flinterprocessbase::InterProcessHolder::ResetForTests();
        flplatform::CommandRunner::ResetForTests();
        flplatform::ProcessInfo::SetGroupLookupForTests({});
        flplatform::StringTable::ResetForTests();
        flversion::ResetEditionIdForTests();
        flshared::SettingsHolder::ResetForTests();
        ipc.reset();
        settings.reset();
        CoreRuntime::TearDown();
    }

    // The ids of the messages requested so far, in order.
    std::vector<uint32_t> RequestedIds() const {
        std::vector<uint32_t> ids;
        for (const auto& send : ipc->Sends()) ids.push_back(send.command.GetParamUInt32(1).second);
        return ids;
    }

    std::vector<std::vector<std::string>> Started() {
        std::lock_guard lock(startedMutex);
        return started;
    }

    // Keeps the message as a pushed command (mode 1).
    static void Keep(TestMessage message) {
        message.mode = Layer::ModeKeep;
        Layer::SaveBCommand(MessageCommand(message));
    }

    void SetBool(const std::wstring& name, bool value) {
        flsettings::SetSettingValueBool(settings, name, value);
    }

    std::shared_ptr<flhelper::Settings> settings;
    std::shared_ptr<FakeInterProcess> ipc;
    std::mutex startedMutex;
    std::vector<std::vector<std::string>> started;
    std::vector<flgui::HostedBrowserDialog::Description> dialogs;
    // Every message box the layer creates is a recording fake.
    FakeMessageBoxCreator boxes;
};

}  // namespace fltest
