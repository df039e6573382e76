#include "Core/Helper/Messages/RequestRouteResponseData.h"

#include <array>
#include <boost/format.hpp>
#include <stdexcept>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

namespace {

// Indexed by result code; null marks a code the route provider does not define.
constexpr std::array<const wchar_t*, RequestRouteResponseData::ResultMax + 1> ResultNames = {
    L"CONNECT",                                              // 0
    L"BLOCKED",                                              // 1
    L"NOROUTE_NoControlSupport",                             // 2
    L"NOROUTE_DatabaseError",                                // 3
    nullptr,                                                 // 4
    nullptr,                                                 // 5
    L"NOROUTE_IdNotFound",                                   // 6
    nullptr,                                                 // 7
    L"NOROUTE_TimeoutBlock",                                 // 8
    nullptr,                                                 // 9
    nullptr,                                                 // 10
    L"NOROUTE_ControlIDNotFound",                            // 11
    nullptr,                                                 // 12
    nullptr,                                                 // 13
    L"NOROUTE_NoServer",                                     // 14
    L"NOROUTE_LoggedOut",                                    // 15
    L"NOROUTE_NotAllowed",                                   // 16
    L"NOROUTE_KeepAliveLost",                                // 17
    nullptr,                                                 // 18
    nullptr,                                                 // 19
    L"NOROUTE_RAApiProviderNotAvailable",                    // 20
    L"NOROUTE_RAApiEncryptionError",                         // 21
    L"NOROUTE_RAApiRequestExpired",                          // 22
    L"NOROUTE_RAApiRequestErrorDateTimeFormat",              // 23
    L"NOROUTE_SmartAccessDenied",                            // 24
    L"NOROUTE_InvalidRequest",                               // 25
    L"NOROUTE_ConditionalAccessRuleProviderNotAvailable",    // 26
    L"NOROUTE_ConditionalAccessDenied",                      // 27
    L"NOROUTE_ConditionalAccessProviderReturnedError",       // 28
    L"NOROUTE_RemoteAccessConnectionDenied",                 // 29
    nullptr,                                                 // 30
    nullptr,                                                 // 31
    L"NOROUTE_ConditionalAccessRuleMissingInACompany",       // 32
    L"NOROUTE_AccountIdentityNotValidated",                  // 33
    L"NOROUTE_AccountNotLoggedIn",                           // 34
    nullptr,                                                 // 35
    L"NOROUTE_ConditionalAccessRuleMissingInSourceCompany",  // 36
    L"NOROUTE_ConditionalAccessRuleMissingInTargetCompany",  // 37
};

// The parameters every successful answer carries.
constexpr std::array<uint8_t, 11> RequiredRouteParams = {
    RequestRouteResponseData::ParamRouterIp,
    RequestRouteResponseData::ParamTimeout,
    RequestRouteResponseData::ParamTransferRate,
    RequestRouteResponseData::ParamActionId,
    RequestRouteResponseData::ParamPassiveUserId,
    RequestRouteResponseData::ParamIsClientReportingStatistics,
    RequestRouteResponseData::ParamTimeoutMessage,
    RequestRouteResponseData::ParamLimitedStreamTypes,
    RequestRouteResponseData::ParamStreamBandwidth,
    RequestRouteResponseData::ParamStreamLimitString,
    RequestRouteResponseData::ParamDomainName,
};

std::wstring ByteCount(const flstd::ByteArrayWrapper& bytes) {
    return std::to_wstring(bytes.IsEmpty() ? 0 : bytes.GetLength()) + L" bytes";
}

}  // namespace

RequestRouteResponseData::RequestRouteResponseData(const BCommand& command) {
    if (!command.HasParam(ParamResult)) {
        throw std::logic_error(
            "RequestRouteResponseData: Deserialization of BCommand failed due to missing result code "
            "parameter.");
    }
    m_result = command.GetParamInt32(ParamResult).second;

    if (m_result == ResultConnect) {
        for (uint8_t id : RequiredRouteParams) {
            if (command.HasParam(id)) continue;
            FL_LOG(LogLevelCritical,
                   L"RequestRouteResponseData::RequestRouteResponseData(): Expected parameters of the "
                   L"RequestRouteResponse are missing.");
            throw std::logic_error("Expected parameters of the RequestRouteResponse are missing.");
        }
        m_routerIp = command.GetParamString(ParamRouterIp).second;
        m_timeout = command.GetParamUInt32(ParamTimeout).second;
        m_transferRate = command.GetParamInt32(ParamTransferRate).second;
        m_actionId = command.GetParamUInt32(ParamActionId).second;
        m_passiveUserId = command.GetParamUInt32(ParamPassiveUserId).second;
        m_isClientReportingStatistics = command.GetParamBool(ParamIsClientReportingStatistics).second;
        m_timeoutMessage = command.GetParamInt32(ParamTimeoutMessage).second;
        m_limitedStreamTypes = command.GetParamUInt32(ParamLimitedStreamTypes).second;
        m_streamBandwidth = command.GetParamUInt32(ParamStreamBandwidth).second;
        m_streamLimitString = command.GetParamString(ParamStreamLimitString).second;
        m_domainName = command.GetParamString(ParamDomainName).second;
        if (command.HasParam(ParamPassiveUserPublicKey)) {
            m_passiveUserPublicKey = command.GetParam(ParamPassiveUserPublicKey);
        }
    }

    if (command.HasParam(ParamAuthToken)) m_authToken = command.GetParam(ParamAuthToken);
    if (command.HasParam(ParamAuthTokenId)) m_authTokenId = command.GetParamUuid(ParamAuthTokenId).second;

    if (m_result == ResultTimeoutBlock) {
        if (!command.HasParam(ParamBlockZoneRemainingTime)) {
            throw std::logic_error(
                "RequestRouteResponseData: Deserialization of BCommand failed due to missing "
                "BlockZoneRemainingTime parameter.");
        }
        m_blockZoneRemainingTime = command.GetParamUInt32(ParamBlockZoneRemainingTime).second;
    }
}

RequestRouteResponseData RequestRouteResponseData::FromBCommand(const BCommand& command) {
    return RequestRouteResponseData(command);
}

std::wstring RequestRouteResponseData::GetStringResultCode() const {
    if (m_result < 0 || m_result > ResultMax) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"RequestRouteResponseData::GetStringResultCode: resultCode out of range: %1%") %
                m_result);
        return std::wstring();
    }
    const wchar_t* name = ResultNames[static_cast<size_t>(m_result)];
    if (name == nullptr) return L"NOROUTE_UnknownResult" + std::to_wstring(m_result);
    return name;
}

std::wstring RequestRouteResponseData::ResultToDetailedString() const {
    std::wstring text = GetStringResultCode();
    if (m_result == ResultTimeoutBlock) text += L"_" + std::to_wstring(m_blockZoneRemainingTime);
    return text;
}

std::wstring RequestRouteResponseData::ToString() const {
    return GetStringResultCode() + L"@RouterIp=" + m_routerIp + L" Timeout=" + std::to_wstring(m_timeout) +
           L" TranserRate=" + std::to_wstring(m_transferRate) + L" ActionId=" + std::to_wstring(m_actionId) +
           L" PassiveUserId=" + std::to_wstring(m_passiveUserId) + L" IsClientReportingStatistics=" +
           (m_isClientReportingStatistics ? L"1" : L"0") + L" TimeoutMessage=" +
           std::to_wstring(static_cast<uint32_t>(m_timeoutMessage)) + L" LimitedStreamTypes=" +
           std::to_wstring(m_limitedStreamTypes) + L" StreamBandwidth=" + std::to_wstring(m_streamBandwidth) +
           L" StreamLimitString=" + m_streamLimitString + L" DomainName=" + m_domainName +
           L" BlockZoneRemainingTime=" + std::to_wstring(m_blockZoneRemainingTime) +
           L" PassiveUserPublicKey=" + ByteCount(m_passiveUserPublicKey);
}

}  // namespace flhelper
