#include "Core/Management/AuditLog/Activation/AuditLogActivationViaAccount.h"

#include <utility>

#include "Core/Backend/Account/IAccount.h"
#include "Core/Backend/Account/IAccountProfile.h"
#include "Core/Backend/Account/ICompany.h"
#include "Core/Backend/Account/LoginState.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flapplication {

namespace {

// Stores the value and tells the property's slots only when it differs from the current one.
template <class T>
bool StoreWhenChanged(flhelper::ObservableProperty<T>& property, const T& value) {
    if (property.Get() == value) return false;
    property.Set(value);
    return true;
}

}  // namespace

std::shared_ptr<AuditLogActivationViaAccount> AuditLogActivationViaAccount::Create(
    std::shared_ptr<flclientbase::IDispatcher> dispatcher, std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc, std::set<uint32_t> processTypes) {
    if (!dispatcher || !settings || !ipc) return nullptr;
    auto activation = std::make_shared<AuditLogActivationViaAccount>(
        Token{}, std::move(dispatcher), std::move(settings), std::move(ipc), std::move(processTypes));
    activation->RegisterForMachineSetting();
    if (!activation->m_processTypes.empty()) activation->RegisterForConnectedProcesses();
    return activation;
}

AuditLogActivationViaAccount::AuditLogActivationViaAccount(
    Token, std::shared_ptr<flclientbase::IDispatcher> dispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc, std::set<uint32_t> processTypes)
    : m_dispatcher(std::move(dispatcher)),
      m_settings(std::move(settings)),
      m_ipc(std::move(ipc)),
      m_processTypes(std::move(processTypes)) {}

AuditLogActivationViaAccount::~AuditLogActivationViaAccount() = default;

flhelper::ReadOnlyObservableProperty<bool>& AuditLogActivationViaAccount::ActiveProperty() {
    return m_active;
}

flhelper::ReadOnlyObservableProperty<std::wstring>& AuditLogActivationViaAccount::TextProperty() {
    return m_text;
}

template <class Step>
void AuditLogActivationViaAccount::DispatchStep(Step step) {
    std::weak_ptr<AuditLogActivationViaAccount> weakSelf = weak_from_this();
    m_dispatcher->Dispatch([weakSelf, step = std::move(step)]() {
        if (const auto self = weakSelf.lock()) step(*self);
    });
}

void AuditLogActivationViaAccount::RegisterForMachineSetting() {
    std::weak_ptr<AuditLogActivationViaAccount> weakSelf = weak_from_this();
    m_settingConnection = m_settings->ConnectBoolChanged(
        flclientbase::ClientSettingsKeys::WriteAuditLog,
        [weakSelf](const std::wstring&, bool) {
            if (const auto self = weakSelf.lock()) {
                self->DispatchStep(
                    [](AuditLogActivationViaAccount& me) { me.WriteAuditLogForMachineChanged(); });
            }
        },
        true);
}

void AuditLogActivationViaAccount::RegisterForConnectedProcesses() {
    std::weak_ptr<AuditLogActivationViaAccount> weakSelf = weak_from_this();
    m_processConnectedConnection = m_ipc->ProcessConnectedSignal().Connect([weakSelf](uint32_t processType) {
        if (const auto self = weakSelf.lock()) self->OnProcessConnected(processType);
    });
}

void AuditLogActivationViaAccount::WriteAuditLogForMachineChanged() {
    const bool machineFlag = m_settings->GetBool(flclientbase::ClientSettingsKeys::WriteAuditLog);
    if (StoreWhenChanged(m_machineFlag, machineFlag)) UpdateActive();
}

void AuditLogActivationViaAccount::OnProcessConnected(uint32_t processType) {
    if (m_processTypes.count(processType) == 0) return;
    DispatchStep([](AuditLogActivationViaAccount& me) { me.NotifyProcesses(); });
}

void AuditLogActivationViaAccount::RegisterAtAccount(std::weak_ptr<flaccount::IAccount> account) {
    const auto locked = account.lock();
    if (!locked) return;
    std::weak_ptr<AuditLogActivationViaAccount> weakSelf = weak_from_this();
    if (const auto profile = locked->GetProfile()) {
        m_profileConnection = profile->ConnectProfileChanged([weakSelf, account]() {
            if (const auto self = weakSelf.lock()) self->OnAccountProfileChanged(account);
        });
        OnAccountProfileChanged(account);
    }
    m_loginStateConnection = locked->ConnectLoginStateChanged(
        [weakSelf, account](flaccount::LoginState, const flshared::ErrorCode&) {
            if (const auto self = weakSelf.lock()) self->WriteAuditLogForAccount(account);
        });
    WriteAuditLogForAccount(account);
}

void AuditLogActivationViaAccount::OnAccountProfileChanged(
    const std::weak_ptr<flaccount::IAccount>& account) {
    DispatchStep([account](AuditLogActivationViaAccount& me) {
        const auto locked = account.lock();
        if (!locked) return;
        const auto profile = locked->GetProfile();
        if (!profile) return;
        if (StoreWhenChanged(me.m_text, profile->GetName())) me.NotifyProcesses();
    });
}

void AuditLogActivationViaAccount::WriteAuditLogForAccount(
    const std::weak_ptr<flaccount::IAccount>& account) {
    DispatchStep([account](AuditLogActivationViaAccount& me) {
        const auto locked = account.lock();
        if (!locked) return;
        const auto company = locked->GetCompany();
        const bool accountFlag =
            locked->GetLoginState() == flaccount::LoginState::LoggedIn && company && company->GetId() != 0;
        StoreWhenChanged(me.m_accountFlag, accountFlag);
        me.UpdateActive();
    });
}

void AuditLogActivationViaAccount::UpdateActive() {
    if (StoreWhenChanged(m_active, m_machineFlag.Get() || m_accountFlag.Get())) NotifyProcesses();
}

void AuditLogActivationViaAccount::NotifyProcesses() {
    for (const uint32_t processType : m_processTypes) {
        flhelper::BCommand command(StateCommandType, StateCommandClass);
        command.AddParamUInt8(ParamActive, m_active.Get() ? 1 : 0);
        command.AddParamString(ParamText, m_text.Get());
        m_ipc->SendCommand(command, processType, nullptr, 0, false);
    }
}

}  // namespace flapplication
