#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Core/Helper/ClientInfo/ClientInfo.h"
#include "Core/Helper/ClientInfo/SmartAccessData.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Utilities/GenericSessionIdentifier.h"

namespace flhelper {

// The request that starts an instant-support session: the support-session identifier the supporter handed
// to the user, the session's flags and connection mode, this client's information and, optionally,
// smart-access credentials. Sent to the instant-support provider; the answer is read with ResponseMessage.
class InstantSupportRequest {
public:
    static constexpr uint8_t CommandClass = 33;
    static constexpr uint8_t CommandType = 11;

    static constexpr uint8_t ParamSupportSessionID = 1;
    static constexpr uint8_t ParamSupportSessionFlags = 2;
    static constexpr uint8_t ParamConnectionMode = 3;
    static constexpr uint8_t ParamClientInfo = 4;
    static constexpr uint8_t ParamSmartAccess = 5;

    // A support-session identifier without number ("s00-000-000"), flags and mode 0, an empty client record
    // and no smart access: not valid until filled.
    InstantSupportRequest();

    void SetSupportSessionID(const GenericSessionIdentifier& id) { m_supportSessionId = id; }
    void SetSupportSessionFlags(uint32_t flags) { m_supportSessionFlags = flags; }
    void SetConnectionMode(uint32_t connectionMode) { m_connectionMode = connectionMode; }
    // Copies the record.
    void SetClientInfo(const ClientInfo& client) { m_client = client; }
    // Copies the record; it is sent whenever it is given, whatever its Access.
    void SetSmartAccessData(const SmartAccessData& smartAccess) { m_smartAccess = smartAccess; }
    void ClearSmartAccessData() { m_smartAccess.reset(); }

    const GenericSessionIdentifier& GetSupportSessionID() const { return m_supportSessionId; }
    uint32_t GetSupportSessionFlags() const { return m_supportSessionFlags; }
    uint32_t GetConnectionMode() const { return m_connectionMode; }
    const ClientInfo& GetClientInfo() const { return m_client; }
    const std::optional<SmartAccessData>& GetSmartAccessData() const { return m_smartAccess; }

    // The identifier has a number other than 0, flags and mode are not 0, and the client record has a
    // ClientId other than 0, a machine identifier and a valid version (major not 0).
    bool IsValid() const;

    // For an invalid request the empty command (type 0, no parameters), never a half-filled one. Otherwise
    // class 33, type 11 with 1 the identifier's text (string), 2 the flags, 3 the mode (4 bytes each), 4 the
    // serialised client record and, when smart access is given, 5 the serialised smart-access record. The
    // sender adds the command id.
    BCommand ToBCommand() const;

    // "SupportSessionID <id>, SupportSessionFlags <n>, ConnectionMode <n>, <client text>, <smart-access text
    // or NoSmartAccess>", flags and mode in signed decimal.
    std::wstring ToString() const;

private:
    GenericSessionIdentifier m_supportSessionId;
    uint32_t m_supportSessionFlags = 0;
    uint32_t m_connectionMode = 0;
    ClientInfo m_client;
    std::optional<SmartAccessData> m_smartAccess;
};

}  // namespace flhelper
