#include "Core/Helper/Messages/ConnectToMeetingMessages.h"

#include <array>
#include <boost/format.hpp>
#include <stdexcept>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace ConnectToMeetingMessages {

namespace {

// Indexed by result code; null marks a code the infrastructure does not define.
constexpr std::array<const char*, Response::ResultMax + 1> ResultNames = {
    "CONNECT",                              // 0
    "NOROUTE_IdNotFound",                   // 1
    "NOROUTE_InvalidAccount",               // 2
    "NOROUTE_DatabaseError",                // 3
    nullptr,                                // 4
    nullptr,                                // 5
    nullptr,                                // 6
    nullptr,                                // 7
    nullptr,                                // 8
    nullptr,                                // 9
    "NOROUTE_MeetingRequiresGathraClient",  // 10
    "NOROUTE_MeetingIncompatibleVersion",   // 11
    "NOROUTE_MeetingIdNotFound",            // 12
    "NOROUTE_MeetingOver",                  // 13
    nullptr,                                // 14
    nullptr,                                // 15
    nullptr,                                // 16
    "NOROUTE_InvalidParameters",            // 17
    "NOROUTE_KeepAliveLost",                // 18
    "NOROUTE_ConditionalAccessDenied",      // 19
    "NOROUTE_ConditionalAccessError",       // 20
    nullptr,                                // 21
    "NOROUTE_AccountIdentityNotValidated",  // 22
    "NOROUTE_AccountNotLoggedIn",           // 23
};

std::wstring JoinNames(const std::vector<std::wstring>& names) {
    std::wstring joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i != 0) joined += L",";
        joined += names[i];
    }
    return joined;
}

}  // namespace

// --- Request ---

BCommand Request::ToBCommand() const {
    BCommand command(CommandType, CommandClass);
    command.AddParamUInt32(ParamMeetingCompatibilityFlags, m_meetingCompatibilityFlags);
    command.AddParamString(ParamMeetingID, m_meetingId.ToString());
    command.AddParamByteArray(ParamClientInfo, m_client.ToBCommand().Serialize());
    if (m_accountId != 0) command.AddParamInt32(ParamAccountID, m_accountId);
    if (m_meetingType.has_value()) command.AddParamInt32(ParamMeetingType, *m_meetingType);
    if (m_passwordSalt != 0) command.AddParamUInt32(ParamPasswordSalt, m_passwordSalt);
    if (!m_passwordKey.IsEmpty()) command.AddParamByteArray(ParamPasswordKey, m_passwordKey);
    if (m_accountSessionId != 0) command.AddParamInt32(ParamAccountSessionID, m_accountSessionId);
    if (!m_joinData1.IsEmpty()) command.AddParamByteArray(ParamJoinData1, m_joinData1);
    if (!m_joinData2.IsEmpty()) command.AddParamByteArray(ParamJoinData2, m_joinData2);
    if (m_useAzureInfrastructure) command.AddParamBool(ParamUseAzureInfrastructure, true);
    return command;
}

std::wstring Request::ToString() const {
    const std::wstring meetingType = m_meetingType.has_value() ? std::to_wstring(*m_meetingType) : L"Not set";
    return (boost::wformat(
                L"MeetingCompatibilityFlags:%1%, MeetingID:%2%, %3%, AccountID:%4%, MeetingType:%5%, "
                L"AccountSessionID:%6%, UseAzureInfrastructure:%7%") %
            m_meetingCompatibilityFlags % m_meetingId.ToString() % m_client.ToString() % m_accountId %
            meetingType % m_accountSessionId % (m_useAzureInfrastructure ? 1 : 0))
        .str();
}

// --- Response ---

Response::Response(const BCommand& command) { Deserialization(command); }

Response Response::FromBCommand(const BCommand& command) { return Response(command); }

void Response::Deserialization(const BCommand& command) {
    *this = Response();

    if (command.GetCommandType() != CommandType || command.GetCommandClass() != CommandClass ||
        !command.HasParam(ParamResult)) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Response:: invalid command %1%") % command.ToString());
        throw std::logic_error("ConnectToMeetingMessages::Response::Deserialization error");
    }

    // Filled aside and taken over at the end, so that a failure half-way leaves the record reset.
    Response read;
    read.m_result = command.GetParamInt32(ParamResult).second;
    if (read.m_result == ResultConnect) {
        read.m_routerIp = command.GetParamString(ParamRouterIp).second;
        read.m_timeout = command.GetParamUInt32(ParamTimeout).second;
        read.m_timeoutMessage = command.GetParamInt32(ParamTimeoutMessage).second;
        read.m_actionId = command.GetParamUInt32(ParamActionId).second;
        read.m_meetingId = command.GetParamString(ParamMeetingID).second;
        read.m_accessKey = command.GetParamInt32(ParamAccessKey).second;
        read.m_limitedStreamTypes = command.GetParamUInt32(ParamLimitedStreamTypes).second;
        read.m_streamBandwidth = command.GetParamUInt32(ParamStreamBandwidth).second;
        read.m_meetingPasswordSalt = command.GetParamInt32(ParamMeetingPasswordSalt).second;
        read.m_streamLimit = command.GetParamString(ParamStreamLimit).second;
        read.m_reportingStatistics = command.GetParamBool(ParamReportingStatistics).second;
        read.m_currentRouterName = command.GetParamString(ParamCurrentRouterName).second;
        if (command.HasParam(ParamWormholeDNSNames)) {
            read.m_wormholeDnsNames = command.GetParamVectorOfString(ParamWormholeDNSNames).second;
        }
        if (command.HasParam(ParamAuthToken)) read.m_authToken = command.GetParam(ParamAuthToken);
        read.m_authTokenId = command.GetParamUuid(ParamAuthTokenId).second;
    }
    *this = std::move(read);
}

std::wstring Response::GetLegacyResultCode() const {
    if (m_result < 0 || m_result > ResultMax) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"Response::GetLegacyResultCode: resultCode out of range: %1%") % m_result);
        return std::wstring();
    }
    const char* name = ResultNames[static_cast<size_t>(m_result)];
    if (name == nullptr) return L"NOROUTE_UnknownResult" + std::to_wstring(m_result);
    return flstd::Utf8ToWide(name);
}

std::wstring Response::ToString() const {
    if (m_result != ResultConnect) return L"Result " + GetLegacyResultCode();
    return L"Result " + GetLegacyResultCode() + L", RouterIp " + m_routerIp + L", Timeout " +
           std::to_wstring(m_timeout) + L", TimeoutMessage " +
           std::to_wstring(static_cast<uint32_t>(m_timeoutMessage)) + L", ActionId " +
           std::to_wstring(m_actionId) + L", MeetingID " + m_meetingId + L", AccessKey " +
           (m_accessKey != 0 ? L"set" : L"unset") + L", LimitedStreamTypes " +
           std::to_wstring(m_limitedStreamTypes) + L", StreamBandwidth " +
           std::to_wstring(m_streamBandwidth) + L", MeetingPasswordSalt " +
           std::to_wstring(m_meetingPasswordSalt) + L", StreamLimit " + m_streamLimit +
           L", ReportingStatistics " + (m_reportingStatistics ? L"1" : L"0") + L", CurrentRouterName " +
           m_currentRouterName + L", WormholeDNSNames " + JoinNames(m_wormholeDnsNames);
}

}  // namespace ConnectToMeetingMessages
}  // namespace flhelper
