#include "Core/Settings/ClientSettings/ClientSettingsConverter.h"

#include "Core/Helper/SettingsStorage/PolicyKeys.h"

namespace flclientbase {

ClientSettingsConverter::ClientSettingsConverter() {
    namespace P = flhelper::PolicyKeys;
    AddKeyMapping(P::UseUDP, L"useUDP");
    AddKeyMapping(P::HideOnlineStatus, L"HideOnlineStateOfFL");
    AddKeyMapping(P::LogIncomingConnections, L"LogIncomingConnections");
    AddKeyMapping(P::LogOutgoingConnections, L"LogOutgoingConnections");
    AddKeyMapping(P::PasswordStrength, L"Security_PasswordStrength");
}

ClientSettingsConverter::~ClientSettingsConverter() = default;

}  // namespace flclientbase
