#include "Core/Helper/Messages/ResponseMessage.h"

#include <boost/format.hpp>

#include "Core/Backend/InstantSupport/InstantSupportResultName.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {

bool ResponseMessage::Deserialize(const BCommand& command) {
    if (command.GetCommandType() != CommandType || command.GetCommandClass() != CommandClass ||
        !command.HasParam(ParamResult)) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"ResponseMessage::Deserialize: invalid command %1%") %
                                         command.ToString());
        return false;
    }

    m_result = command.GetParamUInt32(ParamResult).second;
    m_routerIp = command.GetParamString(ParamRouterIp).second;
    m_timeout = command.GetParamUInt32(ParamTimeout).second;
    m_transferRate = command.GetParamInt32(ParamTransferRate).second;
    m_actionId = command.GetParamUInt32(ParamActionId).second;
    m_shouldClientReportingStatistics = command.GetParamBool(ParamShouldClientReportingStatistics).second;
    m_timeoutMessage = command.GetParamInt32(ParamTimeoutMessage).second;
    m_limitedStreamTypes = command.GetParamUInt32(ParamLimitedStreamTypes).second;
    m_streamBandwidth = command.GetParamUInt32(ParamStreamBandwidth).second;
    m_streamLimit = command.GetParamString(ParamStreamLimit).second;
    m_domainName = command.GetParamString(ParamDomainName).second;
    m_timeoutBlock = command.GetParamUInt32(ParamTimeoutBlock).second;
    m_instantSupportData = command.GetParam(ParamInstantSupportData);
    if (command.HasParam(ParamAuthToken)) m_authToken = command.GetParam(ParamAuthToken);
    if (command.HasParam(ParamAuthTokenId)) m_authTokenId = command.GetParamUuid(ParamAuthTokenId).second;
    return true;
}

std::wstring ResponseMessage::GetLegacyResultCode() const {
    if (m_result > flbackend::InstantSupportResultMax) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"ResponseMessage::GetLegacyResultCode: resultCode out of range: %1%") % m_result);
        return std::wstring();
    }
    return flstd::Utf8ToWide(flbackend::InstantSupportResultName(m_result));
}

std::wstring ResponseMessage::ToString() const {
    return L"Result " + flstd::Utf8ToWide(flbackend::InstantSupportResultName(m_result)) + L", RouterIp " +
           m_routerIp + L", Timeout " + std::to_wstring(m_timeout) + L", TransferRate " +
           std::to_wstring(m_transferRate) + L", ActionId " + std::to_wstring(m_actionId) +
           L", ShouldClientReportingStatistics " + (m_shouldClientReportingStatistics ? L"1" : L"0") +
           L", TimeoutMessage " + std::to_wstring(static_cast<uint32_t>(m_timeoutMessage)) +
           L", LimitedStreamTypes " + std::to_wstring(m_limitedStreamTypes) + L", StreamBandwidth " +
           std::to_wstring(m_streamBandwidth) + L", StreamLimit " + m_streamLimit + L", DomainName " +
           m_domainName + L", InstantSupportData size " + std::to_wstring(m_instantSupportData.GetLength()) +
           L", TimeoutBlock " + std::to_wstring(m_timeoutBlock);
}

}  // namespace flhelper
