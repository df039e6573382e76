#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Version/VersionString.h"

namespace flhelper {

// What the client tells the infrastructure about itself in its requests (connect to meeting, route request,
// instant support): its version, machine identifier, ids and preferred router. Written as a command of class
// 88, type 1, whose serialised form travels as one byte-array parameter of the outer request; never read
// back.
class ClientInfo {
public:
    static constexpr uint8_t CommandType = 1;

    static constexpr uint8_t ParamSourceId = 1;
    static constexpr uint8_t ParamVersion = 2;
    static constexpr uint8_t ParamMID = 3;
    static constexpr uint8_t ParamPreferredRouter = 4;
    static constexpr uint8_t ParamTerminalServerUserId = 5;
    static constexpr uint8_t ParamClientId = 6;

    // Every number 0, an empty version and empty texts.
    ClientInfo() = default;

    // The source of the request (0 = not set).
    void SetSourceId(int32_t sourceId) { m_sourceId = sourceId; }
    // The id the infrastructure assigned to this client (0 = not known).
    void SetClientId(int32_t clientId) { m_clientId = clientId; }
    void SetVersion(const flversion::VersionString& version) { m_version = version; }
    // The machine identifier text.
    void SetMID(const std::wstring& mid) { m_mid = mid; }
    // The router the client would like to use (empty = none).
    void SetPreferredRouter(const std::wstring& router) { m_preferredRouter = router; }
    // The terminal-server user id (0 = none).
    void SetTerminalServerUserId(int32_t userId) { m_terminalServerUserId = userId; }

    int32_t GetClientId() const { return m_clientId; }
    flversion::VersionString GetVersion() const { return m_version; }
    std::wstring GetMID() const { return m_mid; }

    // Class 88, type 1, each parameter only when it carries something: 1 SourceId (int32, not 0), 2 the
    // version as "major.minor.build" (wide string, only for a valid version: major not 0), 3 MID and 4
    // PreferredRouter (wide strings, not empty), 5 TerminalServerUserId and 6 ClientId (int32, not 0).
    BCommand ToBCommand() const;

    // The log form: " FLVersion:<major.minor.build> MID:<mid> ClientId:<n> PreferredRouter:<router>
    // TerminalServerUserId:<n> SourceId:<n>", every label always present.
    std::wstring ToString() const;

private:
    int32_t m_sourceId = 0;
    int32_t m_clientId = 0;
    flversion::VersionString m_version;
    std::wstring m_mid;
    std::wstring m_preferredRouter;
    int32_t m_terminalServerUserId = 0;
};

}  // namespace flhelper
