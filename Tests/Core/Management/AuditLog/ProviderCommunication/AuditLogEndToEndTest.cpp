#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/MainThread/MainThreadDispatcher.h"
#include "Core/Management/AuditLog/Activation/AuditLogActivationViaAccount.h"
#include "Core/Management/AuditLog/Activation/AuditLogAuthenticationDeprecated.h"
#include "Core/Management/AuditLog/AuditLogController.h"
#include "Core/Management/AuditLog/Ipc/AuditLogIPCSource.h"
#include "Core/Management/AuditLog/Ipc/RecordingAuditLogIpc.h"
#include "Core/Management/AuditLog/ProviderCommunication/AuditLogProviderWriter.h"
#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;

// The application side assembled as the application object does: activation and authentication over the
// main-thread dispatcher, the IPC source answering process type 4, one provider writer.
class AuditLogEndToEndTest : public fltest::CoreRuntime {
protected:
    void Assemble(bool writeAuditLog, bool withAccount) {
        settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flclientbase::ClientSettings::ConverterList{},
            flsettings::RegistryView::Default, nullptr, false);
        settings->SetValueByLogic(L"WriteAuditLog", flsettings::SettingValue(writeAuditLog));
        const auto dispatcher = flshared::MainThreadDispatcher::GetInstance();
        activation = flapplication::AuditLogActivationViaAccount::Create(dispatcher, settings, ipc, {4});
        authentication = flapplication::AuditLogAuthenticationDeprecated::Create(dispatcher);
        const auto source = flauditlog::AuditLogIPCSource::CreateForProcess(ipc, 4);
        flauditlog::AuditLogController::Writers writers;
        if (authentication)
            writers.push_back(flauditlog::internal::AuditLogProviderWriter::Create(authentication, network));
        controller = flauditlog::AuditLogController::Create(settings, activation, source, writers);
        if (withAccount) {
            account = std::make_shared<fltest::RecordingAccount>();
            account->SetLoginStateQuietly(flaccount::LoginState::LoggedIn);
            auto session = std::make_shared<fltest::FakeAccountSession>();
            session->SetToken("AuditLogProvider_ClientSessionStoreAuditEvent",
                              fltest::MakeValidSignedToken());
            account->SetSession(session);
            activation->RegisterAtAccount(account);
            authentication->RegisterAtAccount(account);
        }
        Pump();
    }

    static void Pump() {
        for (int i = 0; i < 3; ++i) flplatform::MainLoop::Main().RunPending();
    }

    static BCommand RecordCommand() {
        BCommand command(125, 1);
        const std::vector<uint8_t> guid(16, 0x5a);
        for (uint8_t id = 1; id <= 3; ++id) command.AddParam(id, guid.data(), guid.size());
        const uint8_t data[] = {1, 2, 3};
        command.AddParam(4, data, sizeof data);
        command.AddParamString(5, L"2024-03-05T10:20:30");
        command.AddParamUInt32(BCommand::ParamCommandID, 41);
        return command;
    }

    // The answers (type 126) sent so far: (destination, result).
    std::vector<std::pair<uint32_t, uint8_t>> Answers() const {
        std::vector<std::pair<uint32_t, uint8_t>> answers;
        for (const auto& send : ipc->Sends()) {
            if (send.command.GetCommandType() != 126) continue;
            EXPECT_EQ(send.command.GetParamUInt32(BCommand::ParamAnsweredCommandID).second, 41u);
            answers.emplace_back(send.destinationMask, send.command.GetParamUInt8(1).second);
        }
        return answers;
    }

    std::shared_ptr<fltest::RecordingAuditLogIpc> ipc = std::make_shared<fltest::RecordingAuditLogIpc>();
    std::shared_ptr<fltest::FakeSecureNetwork> network = std::make_shared<fltest::FakeSecureNetwork>();
    std::shared_ptr<flclientbase::ClientSettings> settings;
    std::shared_ptr<flapplication::AuditLogActivationViaAccount> activation;
    std::shared_ptr<flapplication::AuditLogAuthenticationDeprecated> authentication;
    std::shared_ptr<flauditlog::AuditLogController> controller;
    std::shared_ptr<fltest::RecordingAccount> account;
};

TEST_F(AuditLogEndToEndTest, RecordFromProcessFourIsStoredAndAnsweredTrue) {
    Assemble(true, true);
    network->SetDefaultResult(fltest::FakeSecureNetwork::Never);
    ASSERT_TRUE(ipc->Deliver(RecordCommand(), 4));
    ASSERT_EQ(network->SentCount(), 1u);
    EXPECT_EQ(network->SentCommands()[0].targetId, 68u);
    EXPECT_EQ(network->SentCommands()[0].command.GetCommandType(), 10);
    EXPECT_TRUE(Answers().empty());
    ASSERT_TRUE(network->CompleteHeld(0, BCommand(11, 75)));
    Pump();
    EXPECT_EQ(Answers(), (std::vector<std::pair<uint32_t, uint8_t>>{{4, 1}}));
}

TEST_F(AuditLogEndToEndTest, WithoutAccountTheRecordIsAnsweredFalseAndNothingIsSent) {
    Assemble(true, false);
    ASSERT_TRUE(ipc->Deliver(RecordCommand(), 4));
    Pump();
    EXPECT_EQ(network->SentCount(), 0u);
    EXPECT_EQ(Answers(), (std::vector<std::pair<uint32_t, uint8_t>>{{4, 0}}));
}

TEST_F(AuditLogEndToEndTest, InactiveAuditLogDropsTheRecordUnanswered) {
    Assemble(false, false);
    ASSERT_TRUE(ipc->Deliver(RecordCommand(), 4));
    Pump();
    EXPECT_EQ(network->SentCount(), 0u);
    EXPECT_TRUE(Answers().empty());
}

}  // namespace
