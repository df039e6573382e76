#include "Core/Helper/Messages/RequestRouteRequestData.h"

#include "Core/Helper/Uuid/UuidUtils.h"

namespace flhelper {

BCommand RequestRouteRequestData::ToBCommand() const {
    BCommand command(CommandType, CommandClass);
    if (!m_controlId.empty()) command.AddParamString(ParamControlID, m_controlId);
    if (m_connectionMode != 0) command.AddParamInt32(ParamConnectionMode, m_connectionMode);
    if (m_actionId != 0) command.AddParamInt32(ParamActionId, m_actionId);
    if (!m_clientType.empty()) command.AddParamString(ParamClientType, m_clientType);
    if (m_targetId != 0) command.AddParamInt32(ParamTargetId, m_targetId);
    if (!m_raApiData.IsEmpty()) command.AddParamByteArray(ParamRAApiData, m_raApiData);
    if (!m_raApiKey.is_nil()) command.AddParamUuid(ParamRAApiKey, m_raApiKey);
    command.AddParamByteArray(ParamClientInfo, m_client.ToBCommand().Serialize());
    if (m_smartAccess.GetAccess() != 0) {
        command.AddParamByteArray(ParamSmartAccess, m_smartAccess.ToBCommand().Serialize());
    }
    return command;
}

std::wstring RequestRouteRequestData::ToString() const {
    return L"RequestRouteRequestDataControlID=" + m_controlId + L" ConnectionMode=" +
           std::to_wstring(m_connectionMode) + L" ActionId=" + std::to_wstring(m_actionId) + L" ClientType=" +
           m_clientType + L" TargetId=" + std::to_wstring(m_targetId) + L" RAApiData=" +
           std::to_wstring(m_raApiData.IsEmpty() ? 0 : m_raApiData.GetLength()) + L" bytes" + L" RAApiKey=" +
           UuidToString(m_raApiKey, UuidFormPlain) + L" " + m_client.ToString() + L" " +
           m_smartAccess.ToString();
}

}  // namespace flhelper
