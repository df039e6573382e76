#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

#include "Core/Helper/ClientInfo/ClientInfo.h"
#include "Core/Helper/ClientInfo/SmartAccessData.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The request with which the client asks the route provider for a route to a partner for a classic
// (non-meeting) session. The partner is named by a control id or a target id; the request carries the
// connection mode, this client's information and, for smart access, the smart-access credentials. The answer
// is read with RequestRouteResponseData.
class RequestRouteRequestData {
public:
    static constexpr uint8_t CommandClass = 76;
    static constexpr uint8_t CommandType = 1;

    static constexpr uint8_t ParamControlID = 1;
    static constexpr uint8_t ParamConnectionMode = 2;
    static constexpr uint8_t ParamActionId = 3;
    static constexpr uint8_t ParamClientType = 5;
    static constexpr uint8_t ParamTargetId = 6;
    static constexpr uint8_t ParamRAApiData = 7;
    static constexpr uint8_t ParamRAApiKey = 8;
    static constexpr uint8_t ParamClientInfo = 9;
    static constexpr uint8_t ParamSmartAccess = 10;

    // Empty texts, numbers 0, no remote-access API data, a nil key, an inactive smart-access record and an
    // empty client record.
    RequestRouteRequestData() = default;

    // The text id of the partner (empty = not used).
    void SetControlID(const std::wstring& controlId) { m_controlId = controlId; }
    void SetConnectionMode(int32_t connectionMode) { m_connectionMode = connectionMode; }
    // 0 = none.
    void SetActionId(int32_t actionId) { m_actionId = actionId; }
    // The type text of the requesting client (empty = none).
    void SetClientType(const std::wstring& clientType) { m_clientType = clientType; }
    // The numeric id of the partner (0 = not used).
    void SetTargetId(int32_t targetId) { m_targetId = targetId; }
    // The data of a remote-access API request (empty = none); shares the byte array.
    void SetRAApiData(const flstd::ByteArrayWrapper& data) { m_raApiData = data; }
    // The key id of the remote-access API request (nil = none).
    void SetRAApiKey(const boost::uuids::uuid& key) { m_raApiKey = key; }
    // Copies the record; it is sent only when its Access is not 0.
    void SetSmartAccessData(const SmartAccessData& smartAccess) { m_smartAccess = smartAccess; }
    // Copies the record.
    void SetClientInfo(const ClientInfo& client) { m_client = client; }

    const std::wstring& GetControlID() const { return m_controlId; }
    int32_t GetConnectionMode() const { return m_connectionMode; }
    int32_t GetActionId() const { return m_actionId; }
    const std::wstring& GetClientType() const { return m_clientType; }
    int32_t GetTargetId() const { return m_targetId; }
    const flstd::ByteArrayWrapper& GetRAApiData() const { return m_raApiData; }
    const boost::uuids::uuid& GetRAApiKey() const { return m_raApiKey; }
    const SmartAccessData& GetSmartAccessData() const { return m_smartAccess; }
    const ClientInfo& GetClientInfo() const { return m_client; }

    // A new command of class 76, type 1. Each field is sent only when it carries something: 1 ControlID
    // (string), 2 ConnectionMode, 3 ActionId (int32, not 0), 5 ClientType (string), 6 TargetId (int32, not
    // 0), 7 the RAApiData bytes, 8 RAApiKey (16 bytes, not nil); 9 the serialised client record always; 10
    // the serialised smart-access record when its Access is not 0. The sender adds the command id.
    BCommand ToBCommand() const;

    // The log form: "RequestRouteRequestDataControlID=<id> ConnectionMode=<n> ActionId=<n> ClientType=<t>
    // TargetId=<n> RAApiData=<length> bytes RAApiKey=<8-4-4-4-12 lower-case>", a blank and the client's text
    // form (which begins with a blank of its own), a blank and the smart-access text form. The RAApiData
    // bytes are never shown, only their count.
    std::wstring ToString() const;

private:
    std::wstring m_controlId;
    int32_t m_connectionMode = 0;
    int32_t m_actionId = 0;
    std::wstring m_clientType;
    int32_t m_targetId = 0;
    flstd::ByteArrayWrapper m_raApiData;
    boost::uuids::uuid m_raApiKey{};
    SmartAccessData m_smartAccess;
    ClientInfo m_client;
};

}  // namespace flhelper
