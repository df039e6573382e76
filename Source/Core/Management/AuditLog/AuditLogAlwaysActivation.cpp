#include "Core/Management/AuditLog/AuditLogAlwaysActivation.h"

namespace flauditlog {

std::shared_ptr<AuditLogAlwaysActivation> AuditLogAlwaysActivation::Create() {
    return std::make_shared<AuditLogAlwaysActivation>();
}

AuditLogAlwaysActivation::AuditLogAlwaysActivation() : m_active(true), m_text(std::wstring()) {}

flhelper::ReadOnlyObservableProperty<bool>& AuditLogAlwaysActivation::ActiveProperty() { return m_active; }

flhelper::ReadOnlyObservableProperty<std::wstring>& AuditLogAlwaysActivation::TextProperty() {
    return m_text;
}

}  // namespace flauditlog
