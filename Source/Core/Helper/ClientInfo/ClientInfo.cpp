#include "Core/Helper/ClientInfo/ClientInfo.h"

#include "Core/Helper/Command/BCommandClass.h"

namespace flhelper {

BCommand ClientInfo::ToBCommand() const {
    BCommand command(CommandType, Commands::BCommandClass_SmartAccess);
    if (m_sourceId != 0) command.AddParamInt32(ParamSourceId, m_sourceId);
    if (m_version.IsValid()) command.AddParamString(ParamVersion, m_version.Format());
    if (!m_mid.empty()) command.AddParamString(ParamMID, m_mid);
    if (!m_preferredRouter.empty()) command.AddParamString(ParamPreferredRouter, m_preferredRouter);
    if (m_terminalServerUserId != 0) command.AddParamInt32(ParamTerminalServerUserId, m_terminalServerUserId);
    if (m_clientId != 0) command.AddParamInt32(ParamClientId, m_clientId);
    return command;
}

std::wstring ClientInfo::ToString() const {
    return L" FLVersion:" + m_version.Format() + L" MID:" + m_mid + L" ClientId:" +
           std::to_wstring(m_clientId) + L" PreferredRouter:" + m_preferredRouter +
           L" TerminalServerUserId:" + std::to_wstring(m_terminalServerUserId) + L" SourceId:" +
           std::to_wstring(m_sourceId);
}

}  // namespace flhelper
