#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/ClientInfo/ClientInfo.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Meeting/MeetingId.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The two messages of a meeting join with the infrastructure: the client asks to be connected to a meeting
// (class 99, type 1) and the infrastructure answers with the router to use and the conditions of the
// session (class 99, type 2). The meeting-session code fills the request, sends it over the infrastructure
// connection and reads the answer with Response::Deserialization; it logs both text forms.
namespace ConnectToMeetingMessages {

constexpr uint8_t CommandClass = 99;

// The request to connect this client to a meeting.
class Request {
public:
    static constexpr uint8_t CommandType = 1;

    static constexpr uint8_t ParamMeetingCompatibilityFlags = 1;
    static constexpr uint8_t ParamMeetingID = 2;
    static constexpr uint8_t ParamClientInfo = 3;
    static constexpr uint8_t ParamAccountID = 4;
    static constexpr uint8_t ParamMeetingType = 5;
    static constexpr uint8_t ParamPasswordSalt = 6;
    static constexpr uint8_t ParamPasswordKey = 7;
    static constexpr uint8_t ParamAccountSessionID = 8;
    static constexpr uint8_t ParamJoinData1 = 9;
    static constexpr uint8_t ParamJoinData2 = 10;
    static constexpr uint8_t ParamUseAzureInfrastructure = 11;

    // Every number 0, an empty meeting id and client record, no meeting type, empty byte arrays and the
    // default infrastructure.
    Request() = default;

    void SetMeetingCompatibilityFlags(uint32_t flags) { m_meetingCompatibilityFlags = flags; }
    void SetMeetingID(const MeetingId& meetingId) { m_meetingId = meetingId; }
    // Copies the record.
    void SetClientInfo(const ClientInfo& client) { m_client = client; }
    // 0 = none.
    void SetAccountID(int32_t accountId) { m_accountId = accountId; }
    // Absent when the meeting's type is not known; 0 is a type like any other and is sent.
    void SetMeetingType(std::optional<int32_t> meetingType) { m_meetingType = meetingType; }
    // The random value drawn for this request when a meeting password is given (0 = none).
    void SetPasswordSalt(uint32_t salt) { m_passwordSalt = salt; }
    // The key derived from the meeting password and the salt (DeriveKeyFromPassword, 32 bytes; empty =
    // none). Shares the byte array.
    void SetPasswordKey(const flstd::ByteArrayWrapper& key) { m_passwordKey = key; }
    // 0 = none.
    void SetAccountSessionID(int32_t accountSessionId) { m_accountSessionId = accountSessionId; }
    // Opaque bytes handed through from the caller's join request (empty = none). Share the byte arrays.
    void SetJoinData1(const flstd::ByteArrayWrapper& data) { m_joinData1 = data; }
    void SetJoinData2(const flstd::ByteArrayWrapper& data) { m_joinData2 = data; }
    void SetUseAzureInfrastructure(bool use) { m_useAzureInfrastructure = use; }

    uint32_t GetMeetingCompatibilityFlags() const { return m_meetingCompatibilityFlags; }
    const MeetingId& GetMeetingID() const { return m_meetingId; }
    const ClientInfo& GetClientInfo() const { return m_client; }
    int32_t GetAccountID() const { return m_accountId; }
    const std::optional<int32_t>& GetMeetingType() const { return m_meetingType; }
    uint32_t GetPasswordSalt() const { return m_passwordSalt; }
    const flstd::ByteArrayWrapper& GetPasswordKey() const { return m_passwordKey; }
    int32_t GetAccountSessionID() const { return m_accountSessionId; }
    const flstd::ByteArrayWrapper& GetJoinData1() const { return m_joinData1; }
    const flstd::ByteArrayWrapper& GetJoinData2() const { return m_joinData2; }
    bool GetUseAzureInfrastructure() const { return m_useAzureInfrastructure; }

    // A new command of class 99, type 1. Always: 1 MeetingCompatibilityFlags (4 bytes), 2 the meeting id's
    // text (string), 3 the serialised client record. Only when they carry something: 4 AccountID (not 0),
    // 5 MeetingType (present, also when 0), 6 PasswordSalt (not 0), 7 PasswordKey (not empty), 8
    // AccountSessionID (not 0), 9 JoinData1 and 10 JoinData2 (not empty), 11 = true when the Azure-hosted
    // infrastructure is asked for (absent otherwise). The sender adds the command id.
    BCommand ToBCommand() const;

    // The log form: "MeetingCompatibilityFlags:<n>, MeetingID:<m123-456-789>, <client text>,
    // AccountID:<n>, MeetingType:<n or Not set>, AccountSessionID:<n>, UseAzureInfrastructure:<1|0>". The
    // password salt and key and the join data never appear.
    std::wstring ToString() const;

private:
    uint32_t m_meetingCompatibilityFlags = 0;
    MeetingId m_meetingId;
    ClientInfo m_client;
    int32_t m_accountId = 0;
    std::optional<int32_t> m_meetingType;
    uint32_t m_passwordSalt = 0;
    flstd::ByteArrayWrapper m_passwordKey;
    int32_t m_accountSessionId = 0;
    flstd::ByteArrayWrapper m_joinData1;
    flstd::ByteArrayWrapper m_joinData2;
    bool m_useAzureInfrastructure = false;
};

// The infrastructure's answer to a Request: a result code and, for success, the router to connect to with
// the conditions of the session and an authentication token that the meeting session hands on for
// verification.
//
// Deserialization throws std::logic_error (not flstd::CException) for a malformed answer: callers catch
// std::exception so that no answer of a server can end the process.
class Response {
public:
    static constexpr uint8_t CommandType = 2;

    static constexpr uint8_t ParamResult = 1;
    static constexpr uint8_t ParamRouterIp = 2;
    static constexpr uint8_t ParamTimeout = 3;
    static constexpr uint8_t ParamTimeoutMessage = 4;
    static constexpr uint8_t ParamActionId = 5;
    static constexpr uint8_t ParamMeetingID = 6;
    static constexpr uint8_t ParamAccessKey = 7;
    static constexpr uint8_t ParamLimitedStreamTypes = 9;
    static constexpr uint8_t ParamStreamBandwidth = 10;
    static constexpr uint8_t ParamMeetingPasswordSalt = 11;
    static constexpr uint8_t ParamStreamLimit = 12;
    static constexpr uint8_t ParamReportingStatistics = 13;
    static constexpr uint8_t ParamCurrentRouterName = 14;
    static constexpr uint8_t ParamWormholeDNSNames = 16;
    static constexpr uint8_t ParamAuthToken = 17;
    static constexpr uint8_t ParamAuthTokenId = 18;

    static constexpr int32_t ResultConnect = 0;
    static constexpr int32_t ResultMeetingIdNotFound = 12;
    // Results from 0 to this have a name.
    static constexpr int32_t ResultMax = 23;

    // Result 0, empty texts and arrays, numbers 0 and a nil token id.
    Response() = default;
    // Reads the answer through Deserialization (and throws as it does).
    explicit Response(const BCommand& command);
    static Response FromBCommand(const BCommand& command);

    // Resets every field, then reads the answer. A command that is not of type 2 and class 99, or has no
    // parameter 1, is logged at Error level ("Response:: invalid command CC=.. CT=..") and refused with
    // std::logic_error "ConnectToMeetingMessages::Response::Deserialization error"; the record then stays
    // reset. The result is parameter 1 (4 bytes, else 0). Only a result of 0 reads the other fields, each
    // from its parameter when present; a value of the wrong length leaves its field at the reset value.
    void Deserialization(const BCommand& command);

    int32_t GetResult() const { return m_result; }
    const std::wstring& GetRouterIp() const { return m_routerIp; }
    uint32_t GetTimeout() const { return m_timeout; }
    int32_t GetTimeoutMessage() const { return m_timeoutMessage; }
    uint32_t GetActionId() const { return m_actionId; }
    const std::wstring& GetMeetingID() const { return m_meetingId; }
    uint32_t GetLimitedStreamTypes() const { return m_limitedStreamTypes; }
    uint32_t GetStreamBandwidth() const { return m_streamBandwidth; }
    int32_t GetAccessKey() const { return m_accessKey; }
    int32_t GetMeetingPasswordSalt() const { return m_meetingPasswordSalt; }
    const std::wstring& GetStreamLimit() const { return m_streamLimit; }
    bool GetReportingStatistics() const { return m_reportingStatistics; }
    const std::wstring& GetCurrentRouterName() const { return m_currentRouterName; }
    const std::vector<std::wstring>& GetWormholeDNSNames() const { return m_wormholeDnsNames; }
    // The token bytes, sharing the buffer (stored bytes are never modified).
    flstd::ByteArrayWrapper GetAuthToken() const { return m_authToken; }
    const boost::uuids::uuid& GetAuthTokenId() const { return m_authTokenId; }

    // The name of the result ("CONNECT", "NOROUTE_MeetingIdNotFound", ...). A result from 0 to 23 without a
    // name of its own is "NOROUTE_UnknownResult" followed by the code. A result outside 0 to 23 logs
    // "Response::GetLegacyResultCode: resultCode out of range: <n>" at Error level and gives the empty text.
    std::wstring GetLegacyResultCode() const;

    // For a failing result "Result <name>". For result 0 "Result CONNECT, RouterIp <ip>, Timeout <n>,
    // TimeoutMessage <n>, ActionId <n>, MeetingID <text>, AccessKey <set|unset>, LimitedStreamTypes <n>,
    // StreamBandwidth <n>, MeetingPasswordSalt <n>, StreamLimit <text>, ReportingStatistics <1|0>,
    // CurrentRouterName <text>, WormholeDNSNames <name>,<name>". TimeoutMessage is printed unsigned,
    // MeetingPasswordSalt signed. The access key goes to the router as a credential, so only whether it is
    // set (not 0) is shown; the token and its id never appear.
    std::wstring ToString() const;

private:
    int32_t m_result = 0;
    std::wstring m_routerIp;
    uint32_t m_timeout = 0;
    int32_t m_timeoutMessage = 0;
    uint32_t m_actionId = 0;
    std::wstring m_meetingId;
    uint32_t m_limitedStreamTypes = 0;
    uint32_t m_streamBandwidth = 0;
    int32_t m_accessKey = 0;
    int32_t m_meetingPasswordSalt = 0;
    std::wstring m_streamLimit;
    bool m_reportingStatistics = false;
    std::wstring m_currentRouterName;
    std::vector<std::wstring> m_wormholeDnsNames;
    flstd::ByteArrayWrapper m_authToken;
    boost::uuids::uuid m_authTokenId{};
};

}  // namespace ConnectToMeetingMessages
}  // namespace flhelper
