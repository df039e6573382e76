#pragma once

#include <boost/signals2/connection.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Signals/ObservablePropertyAtomic.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Management/AuditLog/IAuditLogActivation.h"
#include "Core/Management/AuditLog/IAuditLogController.h"
#include "Core/Management/AuditLog/IAuditLogSource.h"
#include "Core/Management/AuditLog/IAuditLogWriter.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"

namespace flsettings {
class ISettings;
}

namespace flauditlog {

// The audit-log controller: takes each record its source delivers and, while its activation says auditing
// is on, runs the writers for that record one after another in list order, the next starting only when the
// previous has called back. A failing writer does not stop the following ones; done receives true only when
// every writer stored the record (at once when there are no writers). Records that arrive while auditing is
// off are dropped without an answer. Each record has its own chain; there is no queue.
//
// Every handler and writer callback holds the controller weakly: once it is gone, a late callback does
// nothing and the record's done is not called. The controller has no lock of its own: its writer list never
// changes after construction and each property guards its own value.
class AuditLogController : public IAuditLogController,
                           public std::enable_shared_from_this<AuditLogController> {
public:
    using Writers = std::vector<std::shared_ptr<IAuditLogWriter>>;

    // Builds and starts a controller. Settings, activation and source may each be empty (then nothing is
    // mirrored, the controller stays inactive, or no record arrives); empty writers in the list are left out.
    static std::shared_ptr<AuditLogController> Create(std::shared_ptr<flsettings::ISettings> settings,
                                                      std::shared_ptr<IAuditLogActivation> activation,
                                                      std::shared_ptr<IAuditLogSource> source,
                                                      Writers writers);
    // The same with exactly one writer; an empty writer gives an empty pointer and builds nothing.
    static std::shared_ptr<AuditLogController> CreateWithWriter(
        std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<IAuditLogActivation> activation,
        std::shared_ptr<IAuditLogSource> source, std::shared_ptr<IAuditLogWriter> writer);

    ~AuditLogController() override;
    AuditLogController(const AuditLogController&) = delete;
    AuditLogController& operator=(const AuditLogController&) = delete;

    bool IsActive() const override;
    void OnSessionAuditLog(const SessionAuditLogData& record, const AuditLogDoneCallback& done) override;
    flhelper::ReadOnlyObservableProperty<int32_t>& ClientIdOfSessionProperty() override;
    flhelper::ReadOnlyObservableProperty<std::wstring>& ActivationTextProperty() override;
    flhelper::ReadOnlyObservableProperty<bool>& ActiveProperty() override;

private:
    AuditLogController(std::shared_ptr<flsettings::ISettings> settings,
                       std::shared_ptr<IAuditLogActivation> activation,
                       std::shared_ptr<IAuditLogSource> source, Writers writers);

    // Connects to the setting, the activation and the source (once, from Create).
    void Start();
    void OnClientIdOfSessionChanged();
    void WriteNext(const SessionAuditLogData& record, const AuditLogDoneCallback& done,
                   const std::shared_ptr<const Writers>& writers, std::size_t index, bool ok);

    std::shared_ptr<flsettings::ISettings> m_settings;
    std::shared_ptr<IAuditLogActivation> m_activation;
    std::shared_ptr<IAuditLogSource> m_source;
    const Writers m_writers;
    flhelper::ObservablePropertyAtomic<int32_t> m_clientIdOfSession{0};
    flhelper::ObservablePropertyAtomic<std::wstring> m_activationText;
    flhelper::ObservablePropertyAtomic<bool> m_active{false};
    std::vector<boost::signals2::scoped_connection> m_connections;
    flstd::SignalConnection m_sourceConnection;
};

}  // namespace flauditlog
