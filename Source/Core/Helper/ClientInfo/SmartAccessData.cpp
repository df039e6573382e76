#include "Core/Helper/ClientInfo/SmartAccessData.h"

#include "Core/Helper/Command/BCommandClass.h"

namespace flhelper {

BCommand SmartAccessData::ToBCommand() const {
    BCommand command(CommandType, Commands::BCommandClass_SmartAccess);
    if (m_access == 0) return command;
    command.AddParamUInt32(ParamAccess, m_access);
    if (m_account != 0) command.AddParamInt32(ParamAccount, m_account);
    if (m_targetBuddy != 0) command.AddParamInt32(ParamTargetBuddy, m_targetBuddy);
    if (!m_passwordHash.empty()) command.AddParamString(ParamPasswordHash, m_passwordHash);
    if (!m_sessionSecret.IsEmpty()) command.AddParamByteArray(ParamSessionSecret, m_sessionSecret);
    if (m_sessionId != 0) command.AddParamInt32(ParamSessionId, m_sessionId);
    return command;
}

std::wstring SmartAccessData::ToString() const {
    return L"SmartAccessData Access=" + std::to_wstring(m_access) + L" Account=" +
           std::to_wstring(m_account) + L" TargetBuddy=" + std::to_wstring(m_targetBuddy) +
           L" PaswwordMD5HashB64Enc=" + (m_passwordHash.empty() ? MarkerUnset : MarkerSet) +
           L" SessionSecret=" + (m_sessionSecret.IsEmpty() ? MarkerUnset : MarkerSet) + L" SessionId=" +
           std::to_wstring(m_sessionId);
}

}  // namespace flhelper
