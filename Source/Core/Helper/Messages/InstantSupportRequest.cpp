#include "Core/Helper/Messages/InstantSupportRequest.h"

#include <boost/format.hpp>

#include "Core/Helper/Utilities/SupportSessionIdentifier.h"

namespace flhelper {

InstantSupportRequest::InstantSupportRequest() : m_supportSessionId(SupportSessionIdentifier()) {}

bool InstantSupportRequest::IsValid() const {
    return m_supportSessionId.HasNumber() && m_supportSessionFlags != 0 && m_connectionMode != 0 &&
           m_client.GetClientId() != 0 && !m_client.GetMID().empty() && m_client.GetVersion().IsValid();
}

BCommand InstantSupportRequest::ToBCommand() const {
    if (!IsValid()) return BCommand();
    BCommand command(CommandType, CommandClass);
    command.AddParamString(ParamSupportSessionID, m_supportSessionId.ToString());
    command.AddParamUInt32(ParamSupportSessionFlags, m_supportSessionFlags);
    command.AddParamUInt32(ParamConnectionMode, m_connectionMode);
    command.AddParamByteArray(ParamClientInfo, m_client.ToBCommand().Serialize());
    if (m_smartAccess) command.AddParamByteArray(ParamSmartAccess, m_smartAccess->ToBCommand().Serialize());
    return command;
}

std::wstring InstantSupportRequest::ToString() const {
    return (boost::wformat(L"SupportSessionID %1%, SupportSessionFlags %2%, ConnectionMode %3%, %4%, %5%") %
            m_supportSessionId.ToString() % static_cast<int32_t>(m_supportSessionFlags) %
            static_cast<int32_t>(m_connectionMode) % m_client.ToString() %
            (m_smartAccess ? m_smartAccess->ToString() : std::wstring(L"NoSmartAccess")))
        .str();
}

}  // namespace flhelper
