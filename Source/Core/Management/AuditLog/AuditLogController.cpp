#include "Core/Management/AuditLog/AuditLogController.h"

#include <algorithm>
#include <utility>

#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flauditlog {

std::shared_ptr<AuditLogController> AuditLogController::Create(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<IAuditLogActivation> activation,
    std::shared_ptr<IAuditLogSource> source, Writers writers) {
    std::shared_ptr<AuditLogController> controller(new AuditLogController(
        std::move(settings), std::move(activation), std::move(source), std::move(writers)));
    controller->Start();
    return controller;
}

std::shared_ptr<AuditLogController> AuditLogController::CreateWithWriter(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<IAuditLogActivation> activation,
    std::shared_ptr<IAuditLogSource> source, std::shared_ptr<IAuditLogWriter> writer) {
    if (!writer) return nullptr;
    return Create(std::move(settings), std::move(activation), std::move(source), Writers{std::move(writer)});
}

AuditLogController::AuditLogController(std::shared_ptr<flsettings::ISettings> settings,
                                       std::shared_ptr<IAuditLogActivation> activation,
                                       std::shared_ptr<IAuditLogSource> source, Writers writers)
    : m_settings(std::move(settings)),
      m_activation(std::move(activation)),
      m_source(std::move(source)),
      m_writers([&writers] {
          std::erase(writers, nullptr);
          return std::move(writers);
      }()) {}

AuditLogController::~AuditLogController() {
    // The subscriptions end before the objects they point into are released.
    m_sourceConnection.Disconnect();
    m_connections.clear();
}

void AuditLogController::Start() {
    const std::weak_ptr<AuditLogController> weak = weak_from_this();
    if (m_settings) {
        // The change signal carries the value from before the write, so the handler reads the setting itself.
        m_connections.emplace_back(m_settings->ConnectIntChanged(
            flclientbase::ClientSettingsKeys::ClientIdOfSession,
            [weak](const std::wstring&, int32_t) {
                if (const auto self = weak.lock()) self->OnClientIdOfSessionChanged();
            },
            true));
    }
    if (m_activation) {
        m_connections.emplace_back(m_activation->ActiveProperty().Connect(
            [weak](const bool&, const bool& active) {
                if (const auto self = weak.lock()) self->m_active.SetIfDifferent(active);
            },
            true));
        m_connections.emplace_back(m_activation->TextProperty().Connect(
            [weak](const std::wstring&, const std::wstring& text) {
                if (const auto self = weak.lock()) self->m_activationText.SetIfDifferent(text);
            },
            true));
    }
    if (m_source) {
        m_sourceConnection = m_source->ConnectAuditLog(
            [weak](const SessionAuditLogData& record, const AuditLogDoneCallback& done) {
                if (const auto self = weak.lock()) self->OnSessionAuditLog(record, done);
            });
    }
}

void AuditLogController::OnClientIdOfSessionChanged() {
    m_clientIdOfSession.SetIfDifferent(
        m_settings->GetInt(flclientbase::ClientSettingsKeys::ClientIdOfSession));
}

bool AuditLogController::IsActive() const { return m_active.Get(); }

void AuditLogController::OnSessionAuditLog(const SessionAuditLogData& record,
                                           const AuditLogDoneCallback& done) {
    if (!m_active.Get()) return;
    WriteNext(record, done, std::make_shared<const Writers>(m_writers), 0, true);
}

void AuditLogController::WriteNext(const SessionAuditLogData& record, const AuditLogDoneCallback& done,
                                   const std::shared_ptr<const Writers>& writers, std::size_t index,
                                   bool ok) {
    if (index == writers->size()) {
        if (done) done(ok);
        return;
    }
    const std::weak_ptr<AuditLogController> weak = weak_from_this();
    (*writers)[index]->StoreSessionAuditEvent(record, [weak, record, done, writers, index, ok](bool stored) {
        if (const auto self = weak.lock()) self->WriteNext(record, done, writers, index + 1, ok && stored);
    });
}

flhelper::ReadOnlyObservableProperty<int32_t>& AuditLogController::ClientIdOfSessionProperty() {
    return m_clientIdOfSession;
}

flhelper::ReadOnlyObservableProperty<std::wstring>& AuditLogController::ActivationTextProperty() {
    return m_activationText;
}

flhelper::ReadOnlyObservableProperty<bool>& AuditLogController::ActiveProperty() { return m_active; }

}  // namespace flauditlog
