#pragma once

#include <memory>
#include <string>

#include "Core/Helper/Signals/ObservablePropertyAtomic.h"
#include "Core/Management/AuditLog/IAuditLogActivation.h"

namespace flauditlog {

// The activation of a controller that always audits: active from the start, with an empty text; nothing ever
// changes either.
class AuditLogAlwaysActivation : public IAuditLogActivation {
public:
    static std::shared_ptr<AuditLogAlwaysActivation> Create();

    AuditLogAlwaysActivation();

    flhelper::ReadOnlyObservableProperty<bool>& ActiveProperty() override;
    flhelper::ReadOnlyObservableProperty<std::wstring>& TextProperty() override;

private:
    flhelper::ObservablePropertyAtomic<bool> m_active;
    flhelper::ObservablePropertyAtomic<std::wstring> m_text;
};

}  // namespace flauditlog
