#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Core/Helper/Signals/ObservableProperty.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Management/AuditLog/Activation/IAuditLogActivationViaAccount.h"

namespace flclientbase {
class IDispatcher;
}
namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flapplication {

// The application side's audit-log activation: on while the machine setting "WriteAuditLog" is true or the
// signed-in account belongs to a company. Its text is the account profile's name. Every change of the state
// or the text, and the whole state whenever a process of the informed types connects, is sent to those
// processes (class 1, type 127). Notifications may arrive on any thread; all work runs on the dispatcher
// (the main thread).
class AuditLogActivationViaAccount final : public IAuditLogActivationViaAccount,
                                           public std::enable_shared_from_this<AuditLogActivationViaAccount> {
    struct Token {};

public:
    static constexpr uint8_t StateCommandClass = 1;
    static constexpr uint8_t StateCommandType = 127;
    static constexpr uint8_t ParamActive = 1;
    static constexpr uint8_t ParamText = 2;

    // None when the dispatcher, the settings or the IPC object is missing. Mirrors "WriteAuditLog" at once
    // (through the dispatcher) and, with process types, follows connecting processes.
    static std::shared_ptr<AuditLogActivationViaAccount> Create(
        std::shared_ptr<flclientbase::IDispatcher> dispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc, std::set<uint32_t> processTypes);

    AuditLogActivationViaAccount(Token, std::shared_ptr<flclientbase::IDispatcher> dispatcher,
                                 std::shared_ptr<flsettings::ISettings> settings,
                                 std::shared_ptr<flinterprocessbase::IInterProcessBase> ipc,
                                 std::set<uint32_t> processTypes);
    AuditLogActivationViaAccount(const AuditLogActivationViaAccount&) = delete;
    AuditLogActivationViaAccount& operator=(const AuditLogActivationViaAccount&) = delete;
    ~AuditLogActivationViaAccount() override;

    flhelper::ReadOnlyObservableProperty<bool>& ActiveProperty() override;
    flhelper::ReadOnlyObservableProperty<std::wstring>& TextProperty() override;
    void RegisterAtAccount(std::weak_ptr<flaccount::IAccount> account) override;

private:
    void RegisterForMachineSetting();
    void RegisterForConnectedProcesses();
    // Runs the step on the dispatcher while this object exists.
    template <class Step>
    void DispatchStep(Step step);

    void WriteAuditLogForMachineChanged();
    void OnProcessConnected(uint32_t processType);
    void OnAccountProfileChanged(const std::weak_ptr<flaccount::IAccount>& account);
    void WriteAuditLogForAccount(const std::weak_ptr<flaccount::IAccount>& account);
    void UpdateActive();
    void NotifyProcesses();

    const std::shared_ptr<flclientbase::IDispatcher> m_dispatcher;
    const std::shared_ptr<flsettings::ISettings> m_settings;
    const std::shared_ptr<flinterprocessbase::IInterProcessBase> m_ipc;
    const std::set<uint32_t> m_processTypes;
    flhelper::ObservableProperty<bool> m_active{false};
    flhelper::ObservableProperty<bool> m_machineFlag{false};
    flhelper::ObservableProperty<bool> m_accountFlag{false};
    flhelper::ObservableProperty<std::wstring> m_text;
    flstd::SignalConnection m_profileConnection;
    flstd::SignalConnection m_loginStateConnection;
    flstd::SignalConnection m_processConnectedConnection;
    boost::signals2::scoped_connection m_settingConnection;
};

}  // namespace flapplication
