#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The instant-support provider's answer to an InstantSupportRequest (class 33, type 12): a result code and
// the router and conditions of the session, the instant-support data for the caller and an authentication
// token for the new session.
class ResponseMessage {
public:
    static constexpr uint8_t CommandClass = 33;
    static constexpr uint8_t CommandType = 12;

    static constexpr uint8_t ParamResult = 1;
    static constexpr uint8_t ParamRouterIp = 2;
    static constexpr uint8_t ParamTimeout = 3;
    static constexpr uint8_t ParamTransferRate = 4;
    static constexpr uint8_t ParamActionId = 5;
    static constexpr uint8_t ParamShouldClientReportingStatistics = 7;
    static constexpr uint8_t ParamTimeoutMessage = 8;
    static constexpr uint8_t ParamLimitedStreamTypes = 9;
    static constexpr uint8_t ParamStreamBandwidth = 10;
    static constexpr uint8_t ParamStreamLimit = 11;
    static constexpr uint8_t ParamDomainName = 12;
    static constexpr uint8_t ParamInstantSupportData = 14;
    static constexpr uint8_t ParamTimeoutBlock = 15;
    static constexpr uint8_t ParamAuthToken = 16;
    static constexpr uint8_t ParamAuthTokenId = 17;

    static constexpr uint32_t ResultConnect = 0;

    // Result 0, every other field empty or 0.
    ResponseMessage() = default;

    // Reads the answer. A command that is not class 33, type 12 or has no parameter 1 is logged at Error
    // level ("ResponseMessage::Deserialize: invalid command CC=.. CT=..") and refused with false; the record
    // then stays as it was. Otherwise every field is read anew (an absent parameter, or a number of the
    // wrong length, gives 0 or empty), except the authentication token and its id, which an answer without
    // parameter 16 or 17 leaves as they were.
    bool Deserialize(const BCommand& command);

    uint32_t GetResult() const { return m_result; }
    const std::wstring& GetRouterIp() const { return m_routerIp; }
    uint32_t GetTimeout() const { return m_timeout; }
    int32_t GetTransferRate() const { return m_transferRate; }
    uint32_t GetActionId() const { return m_actionId; }
    bool GetShouldClientReportingStatistics() const { return m_shouldClientReportingStatistics; }
    int32_t GetTimeoutMessage() const { return m_timeoutMessage; }
    uint32_t GetLimitedStreamTypes() const { return m_limitedStreamTypes; }
    uint32_t GetStreamBandwidth() const { return m_streamBandwidth; }
    const std::wstring& GetStreamLimit() const { return m_streamLimit; }
    const std::wstring& GetDomainName() const { return m_domainName; }
    uint32_t GetTimeoutBlock() const { return m_timeoutBlock; }
    const flstd::ByteArrayWrapper& GetInstantSupportData() const { return m_instantSupportData; }
    // The token bytes, sharing the buffer (stored bytes are never modified).
    flstd::ByteArrayWrapper GetAuthToken() const { return m_authToken; }
    const boost::uuids::uuid& GetAuthTokenId() const { return m_authTokenId; }

    // The name of the result (the provider's names, InstantSupportResultName). A result above 28 logs
    // "ResponseMessage::GetLegacyResultCode: resultCode out of range: <n>" at Error level and gives the empty
    // text.
    std::wstring GetLegacyResultCode() const;

    // "Result <name>, RouterIp <ip>, Timeout <n>, TransferRate <n>, ActionId <n>,
    // ShouldClientReportingStatistics <1|0>, TimeoutMessage <n>, LimitedStreamTypes <n>, StreamBandwidth <n>,
    // StreamLimit <text>, DomainName <text>, InstantSupportData size <n>, TimeoutBlock <n>"; a result above
    // 28 is named "Unknown result code: <n>". TransferRate is signed, the other numbers unsigned. Neither the
    // instant-support data nor the token appears.
    std::wstring ToString() const;

private:
    uint32_t m_result = 0;
    std::wstring m_routerIp;
    uint32_t m_timeout = 0;
    int32_t m_transferRate = 0;
    uint32_t m_actionId = 0;
    bool m_shouldClientReportingStatistics = false;
    int32_t m_timeoutMessage = 0;
    uint32_t m_limitedStreamTypes = 0;
    uint32_t m_streamBandwidth = 0;
    std::wstring m_streamLimit;
    std::wstring m_domainName;
    uint32_t m_timeoutBlock = 0;
    flstd::ByteArrayWrapper m_instantSupportData;
    flstd::ByteArrayWrapper m_authToken;
    boost::uuids::uuid m_authTokenId{};
};

}  // namespace flhelper
