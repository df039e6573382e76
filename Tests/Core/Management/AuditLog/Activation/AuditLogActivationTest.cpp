#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Backend/Account/AccountFakes.h"
#include "Core/Helper/MainThread/MainThreadDispatcher.h"
#include "Core/Management/AuditLog/Activation/AuditLogActivationViaAccount.h"
#include "Core/Management/AuditLog/Activation/AuditLogAuthenticationDeprecated.h"
#include "Core/Management/AuditLog/Ipc/RecordingAuditLogIpc.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flaccount::LoginState;
using flapplication::AuditLogActivationViaAccount;
using flapplication::AuditLogAuthenticationDeprecated;

constexpr char Scope[] = "AuditLogProvider_ClientSessionStoreAuditEvent";

// The type-127 commands sent so far: (destination, active, text).
struct StateSent {
    uint32_t destination;
    uint8_t active;
    std::wstring text;
    bool operator==(const StateSent&) const = default;
};

class AuditLogActivationTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<flclientbase::ClientSettings>(
            L"TestClientSettings", 0, flclientbase::ClientSettings::ConverterList{},
            flsettings::RegistryView::Default, nullptr, false);
        dispatcher = flshared::MainThreadDispatcher::GetInstance();
    }

    void SetWriteAuditLog(bool value) {
        settings->SetValueByLogic(L"WriteAuditLog", flsettings::SettingValue(value));
        Pump();
    }

    static void Pump() {
        for (int i = 0; i < 3; ++i) flplatform::MainLoop::Main().RunPending();
    }

    std::shared_ptr<AuditLogActivationViaAccount> CreateActivation() {
        auto activation = AuditLogActivationViaAccount::Create(dispatcher, settings, ipc, {4});
        Pump();
        return activation;
    }

    // An account signed in (quietly: it is already signed in when it is handed over).
    std::shared_ptr<fltest::RecordingAccount> SignedInAccount(std::optional<int32_t> companyId,
                                                              std::wstring name = L"Alice") {
        auto account = std::make_shared<fltest::RecordingAccount>();
        account->SetLoginStateQuietly(LoginState::LoggedIn);
        account->SetProfile(profile = std::make_shared<fltest::FakeAccountProfile>(std::move(name)));
        if (companyId) account->SetCompany(std::make_shared<fltest::FakeCompany>(*companyId));
        session = std::make_shared<fltest::FakeAccountSession>();
        session->SetToken(Scope, fltest::MakeValidSignedToken());
        account->SetSession(session);
        return account;
    }

    std::vector<StateSent> StatesSent() const {
        std::vector<StateSent> states;
        for (const auto& send : ipc->Sends()) {
            EXPECT_EQ(send.command.GetCommandType(), 127);
            EXPECT_EQ(send.command.GetCommandClass(), 1);
            states.push_back({send.destinationMask, send.command.GetParamUInt8(1).second,
                              send.command.GetParamString(2).second});
        }
        return states;
    }

    std::shared_ptr<flclientbase::ClientSettings> settings;
    std::shared_ptr<flclientbase::IDispatcher> dispatcher;
    std::shared_ptr<fltest::RecordingAuditLogIpc> ipc = std::make_shared<fltest::RecordingAuditLogIpc>();
    std::shared_ptr<fltest::FakeAccountProfile> profile;
    std::shared_ptr<fltest::FakeAccountSession> session;
};

TEST_F(AuditLogActivationTest, MachineSettingAloneActivatesAndTellsTheProcesses) {
    settings->SetValueByLogic(L"WriteAuditLog", flsettings::SettingValue(true));
    const auto activation = CreateActivation();
    EXPECT_TRUE(activation->ActiveProperty().Get());
    EXPECT_EQ(StatesSent(), (std::vector<StateSent>{{4, 1, L""}}));
}

struct AccountCase {
    const char* name;
    bool writeAuditLog;
    std::optional<int32_t> companyId;
    bool active;
};

class AuditLogActivationAccountTest : public AuditLogActivationTest,
                                      public ::testing::WithParamInterface<AccountCase> {};

TEST_P(AuditLogActivationAccountTest, ActiveByMachineSettingOrCompanyAccount) {
    settings->SetValueByLogic(L"WriteAuditLog", flsettings::SettingValue(GetParam().writeAuditLog));
    const auto activation = CreateActivation();
    const auto account = SignedInAccount(GetParam().companyId);
    activation->RegisterAtAccount(account);
    Pump();
    EXPECT_EQ(activation->ActiveProperty().Get(), GetParam().active);
    EXPECT_EQ(activation->TextProperty().Get(), L"Alice");
}

INSTANTIATE_TEST_SUITE_P(Table, AuditLogActivationAccountTest,
                         ::testing::Values(AccountCase{"NoCompanySettingOff", false, std::nullopt, false},
                                           AccountCase{"CompanyZeroSettingOff", false, 0, false},
                                           AccountCase{"CompanySevenSettingOff", false, 7, true},
                                           AccountCase{"NoCompanySettingOn", true, std::nullopt, true}),
                         [](const ::testing::TestParamInfo<AccountCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AuditLogActivationTest, SignOutDeactivatesTellsTheProcessesAndClearsTheIdentity) {
    const auto activation = CreateActivation();
    const auto authentication = AuditLogAuthenticationDeprecated::Create(dispatcher);
    const auto account = SignedInAccount(7);
    activation->RegisterAtAccount(account);
    authentication->RegisterAtAccount(account);
    Pump();
    ASSERT_TRUE(activation->ActiveProperty().Get());
    ASSERT_NE(authentication->GetIdentity(), nullptr);

    account->ChangeLoginState(fltest::SignedOutState);
    Pump();
    EXPECT_FALSE(activation->ActiveProperty().Get());
    EXPECT_EQ(authentication->GetIdentity(), nullptr);
    EXPECT_EQ(StatesSent(), (std::vector<StateSent>{{4, 0, L"Alice"}, {4, 1, L"Alice"}, {4, 0, L"Alice"}}));
}

TEST_F(AuditLogActivationTest, ProfileNameChangeSendsTheNewTextOnlyWhenItDiffers) {
    settings->SetValueByLogic(L"WriteAuditLog", flsettings::SettingValue(true));
    const auto activation = CreateActivation();
    const auto account = SignedInAccount(std::nullopt);
    activation->RegisterAtAccount(account);
    Pump();
    ipc->ConnectProcess(2);  // keeps nothing: not an informed type
    const auto before = StatesSent().size();

    profile->SetName(L"Bob");
    Pump();
    profile->SetName(L"Bob");
    Pump();
    const auto states = StatesSent();
    ASSERT_EQ(states.size(), before + 1);
    EXPECT_EQ(states.back(), (StateSent{4, 1, L"Bob"}));
    EXPECT_EQ(activation->TextProperty().Get(), L"Bob");
}

TEST_F(AuditLogActivationTest, ConnectingProcessesOfTheSetGetTheCurrentState) {
    settings->SetValueByLogic(L"WriteAuditLog", flsettings::SettingValue(true));
    const auto activation = CreateActivation();
    const auto before = StatesSent().size();
    ipc->ConnectProcess(2);
    Pump();
    EXPECT_EQ(StatesSent().size(), before);
    ipc->ConnectProcess(4);
    Pump();
    ASSERT_EQ(StatesSent().size(), before + 1);
    EXPECT_EQ(StatesSent().back(), (StateSent{4, 1, L""}));
}

TEST_F(AuditLogActivationTest, MachineSettingChangesFollowOnTheMainThread) {
    const auto activation = CreateActivation();
    EXPECT_FALSE(activation->ActiveProperty().Get());
    EXPECT_TRUE(StatesSent().empty());
    SetWriteAuditLog(true);
    EXPECT_TRUE(activation->ActiveProperty().Get());
    SetWriteAuditLog(false);
    EXPECT_FALSE(activation->ActiveProperty().Get());
    EXPECT_EQ(StatesSent(), (std::vector<StateSent>{{4, 1, L""}, {4, 0, L""}}));
}

TEST_F(AuditLogActivationTest, CreateNeedsDispatcherSettingsAndIpc) {
    EXPECT_EQ(AuditLogActivationViaAccount::Create(nullptr, settings, ipc, {4}), nullptr);
    EXPECT_EQ(AuditLogActivationViaAccount::Create(dispatcher, nullptr, ipc, {4}), nullptr);
    EXPECT_EQ(AuditLogActivationViaAccount::Create(dispatcher, settings, nullptr, {4}), nullptr);
    EXPECT_EQ(AuditLogAuthenticationDeprecated::Create(nullptr), nullptr);
}

TEST_F(AuditLogActivationTest, IdentityHoldsTheTokenOnlyForTheStoreScope) {
    fltest::LogCapture log;
    const auto authentication = AuditLogAuthenticationDeprecated::Create(dispatcher);
    const auto account = SignedInAccount(std::nullopt);
    const auto token = fltest::MakeValidSignedToken();
    session->SetToken(Scope, token);
    authentication->RegisterAtAccount(account);
    Pump();
    const auto identity = authentication->GetIdentity();
    ASSERT_NE(identity, nullptr);
    const auto stored = identity->GetToken(Scope);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GetTokenBytes(), token.GetTokenBytes());
    EXPECT_EQ(stored->GetMac(), token.GetMac());
    EXPECT_FALSE(identity->GetToken("AuditLogProvider_Other").has_value());
    EXPECT_FALSE(identity->GetToken("").has_value());
    ASSERT_EQ(session->Requests().size(), 1u);
    EXPECT_EQ(session->Requests()[0].scope, Scope);
    EXPECT_EQ(session->Requests()[0].argument2, 0);
    EXPECT_EQ(session->Requests()[0].argument3, 0);

    // A new sign-in gives a fresh identity.
    account->ChangeLoginState(LoginState::LoggedIn);
    Pump();
    EXPECT_NE(authentication->GetIdentity(), identity);
    EXPECT_EQ(log.Text().find("AuditTestToken"), std::string::npos);
}

struct InvalidCase {
    const char* name;
    bool withSession;
    const wchar_t* line;
};

class AuditLogAuthenticationInvalidTest : public AuditLogActivationTest,
                                          public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(AuditLogAuthenticationInvalidTest, GivesNoIdentity) {
    fltest::LogCapture log;
    const auto authentication = AuditLogAuthenticationDeprecated::Create(dispatcher);
    const auto account = SignedInAccount(std::nullopt);
    if (GetParam().withSession) {
        session->SetToken(Scope, flaccount::SignedToken());
    } else {
        account->SetSession(nullptr);
    }
    authentication->RegisterAtAccount(account);
    Pump();
    EXPECT_EQ(authentication->GetIdentity(), nullptr);
    EXPECT_TRUE(log.Contains(300, GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuditLogAuthenticationInvalidTest,
    ::testing::Values(
        InvalidCase{"InvalidToken", true, L"AuditLogAuthentication::CreateAuthToken: Invalid auth token!"},
        InvalidCase{"NoSession", false,
                    L"AuditLogAuthentication::CreateAuthToken: Account present but no AccountSession."}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

}  // namespace
