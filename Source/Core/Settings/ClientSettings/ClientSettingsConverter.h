#pragma once

#include "Core/Settings/Interface/SettingsConverterBase.h"

namespace flclientbase {

// The converter of the client's policy keys: it maps the policy keys whose property is a client, user or
// machine setting of its own name, so that an administrator's value reaches the property it governs.
// Composite policies (JSON objects) and keys without a known property are left unmapped.
class ClientSettingsConverter : public flsettings::SettingsConverterBase {
public:
    ClientSettingsConverter();
    ~ClientSettingsConverter() override;
};

}  // namespace flclientbase
