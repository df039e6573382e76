#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The route provider's answer to a RequestRouteRequestData: a result code and, for a successful answer, the
// router to connect to with the conditions of the session; an authentication token for the new session; and
// for a blocked partner the remaining block time.
//
// Reading a malformed answer throws std::logic_error, not flstd::CException: callers catch std::exception
// so that no answer of a server can end the process.
class RequestRouteResponseData {
public:
    static constexpr uint8_t ParamResult = 1;
    static constexpr uint8_t ParamRouterIp = 2;
    static constexpr uint8_t ParamTimeout = 3;
    static constexpr uint8_t ParamTransferRate = 4;
    static constexpr uint8_t ParamActionId = 5;
    static constexpr uint8_t ParamPassiveUserId = 6;
    static constexpr uint8_t ParamIsClientReportingStatistics = 8;
    static constexpr uint8_t ParamTimeoutMessage = 9;
    static constexpr uint8_t ParamLimitedStreamTypes = 10;
    static constexpr uint8_t ParamStreamBandwidth = 11;
    static constexpr uint8_t ParamStreamLimitString = 12;
    static constexpr uint8_t ParamDomainName = 13;
    static constexpr uint8_t ParamPassiveUserPublicKey = 16;
    static constexpr uint8_t ParamBlockZoneRemainingTime = 17;
    static constexpr uint8_t ParamAuthToken = 18;
    static constexpr uint8_t ParamAuthTokenId = 19;

    // Result codes the callers act on.
    static constexpr int32_t ResultConnect = 0;
    static constexpr int32_t ResultTimeoutBlock = 8;
    // Results from 0 to this have a name.
    static constexpr int32_t ResultMax = 37;

    // Result 0, every other field empty or 0.
    RequestRouteResponseData() = default;

    // Reads the answer command (its type and class are not checked):
    // - parameter 1 (the result, int32; a wrong length gives 0) must be there;
    // - for result 0 the route parameters 2 to 6 and 8 to 13 must all be there (a value of the wrong length
    //   leaves its field empty); 16 gives the passive side's public key when present;
    // - for every result, 18 and 19 give the authentication token and its id when present;
    // - for result 8, parameter 17 (the remaining block time) must be there.
    // A missing required parameter throws std::logic_error; the result-0 case also logs at Critical level.
    explicit RequestRouteResponseData(const BCommand& command);
    // The same as the constructor.
    static RequestRouteResponseData FromBCommand(const BCommand& command);

    int32_t GetResultCode() const { return m_result; }
    const std::wstring& GetRouterIp() const { return m_routerIp; }
    uint32_t GetTimeout() const { return m_timeout; }
    int32_t GetTransferRate() const { return m_transferRate; }
    uint32_t GetActionId() const { return m_actionId; }
    uint32_t GetPassiveUserId() const { return m_passiveUserId; }
    bool IsClientReportingStatistics() const { return m_isClientReportingStatistics; }
    int32_t GetTimeoutMessage() const { return m_timeoutMessage; }
    uint32_t GetLimitedStreamTypes() const { return m_limitedStreamTypes; }
    uint32_t GetStreamBandwidth() const { return m_streamBandwidth; }
    const std::wstring& GetStreamLimitString() const { return m_streamLimitString; }
    const std::wstring& GetDomainName() const { return m_domainName; }
    const flstd::ByteArrayWrapper& GetPassiveUserPublicKey() const { return m_passiveUserPublicKey; }
    uint32_t GetBlockZoneRemainingTime() const { return m_blockZoneRemainingTime; }
    const flstd::ByteArrayWrapper& GetAuthToken() const { return m_authToken; }
    const boost::uuids::uuid& GetAuthTokenId() const { return m_authTokenId; }

    // The name of the result ("CONNECT", "NOROUTE_IdNotFound", ...). A result from 0 to 37 without a name
    // of its own is "NOROUTE_UnknownResult" followed by the code. A result outside 0 to 37 logs
    // "RequestRouteResponseData::GetStringResultCode: resultCode out of range: <n>" at Error level and gives
    // the empty text.
    std::wstring GetStringResultCode() const;

    // The text of a failing result: its name, and for result 8 the name, "_" and the remaining block time
    // ("NOROUTE_TimeoutBlock_120").
    std::wstring ResultToDetailedString() const;

    // The log form: the result name, "@RouterIp=", then " Timeout=", " TranserRate=", " ActionId=",
    // " PassiveUserId=", " IsClientReportingStatistics=" (1 or 0), " TimeoutMessage=" (as unsigned),
    // " LimitedStreamTypes=", " StreamBandwidth=", " StreamLimitString=", " DomainName=",
    // " BlockZoneRemainingTime=" and " PassiveUserPublicKey=" with the key's byte count followed by " bytes".
    // The key's bytes and the authentication token never appear.
    std::wstring ToString() const;

private:
    int32_t m_result = 0;
    std::wstring m_routerIp;
    uint32_t m_timeout = 0;
    int32_t m_transferRate = 0;
    uint32_t m_actionId = 0;
    uint32_t m_passiveUserId = 0;
    bool m_isClientReportingStatistics = false;
    int32_t m_timeoutMessage = 0;
    uint32_t m_limitedStreamTypes = 0;
    uint32_t m_streamBandwidth = 0;
    std::wstring m_streamLimitString;
    std::wstring m_domainName;
    flstd::ByteArrayWrapper m_passiveUserPublicKey;
    uint32_t m_blockZoneRemainingTime = 0;
    flstd::ByteArrayWrapper m_authToken;
    boost::uuids::uuid m_authTokenId{};
};

}  // namespace flhelper
