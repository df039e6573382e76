#pragma once

#include <string>

#include "Core/Helper/Signals/ReadOnlyObservableProperty.h"

namespace flauditlog {

// Tells whether auditing is on, together with a text that goes with the state (an identity, or empty).
class IAuditLogActivation {
public:
    virtual ~IAuditLogActivation() = default;

    virtual flhelper::ReadOnlyObservableProperty<bool>& ActiveProperty() = 0;
    virtual flhelper::ReadOnlyObservableProperty<std::wstring>& TextProperty() = 0;
};

}  // namespace flauditlog
