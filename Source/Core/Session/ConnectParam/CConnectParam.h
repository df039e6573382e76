#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace flshared {

class ICommonParticipantManager;

// The parameters of one connection as the session side hands them on: which session, with whom, and how it
// was started. The session-history manager reads them; the session side fills them.
class CConnectParam {
public:
    // The session's id.
    uint32_t sessionId = 0;
    // The partner's numeric id.
    int32_t partnerId = 0;
    // A flag of the connection.
    uint8_t flag = 0;
    // A value of the connection.
    int32_t value = 0;
    // The partner's id as the user gave it.
    std::wstring partnerIdText;
    // A further text of the connection.
    std::wstring furtherText;
    // The connection file the connection was started from; empty unless it was.
    std::wstring connectionFilePath;
    // How the connection was made (2: through the account's partner list).
    int32_t connectionType = 0;
    // What the connection is for (its connection mode).
    int32_t connectionMode = 0;
    // The partner's display name.
    std::wstring partnerName;
    // The participant manager of the connection; empty until the session side sets one.
    std::shared_ptr<ICommonParticipantManager> participantManager;

    int32_t GetConnectionMode() const { return connectionMode; }
    const std::wstring& GetPartnerName() const { return partnerName; }
    std::shared_ptr<ICommonParticipantManager> GetParticipantManager() const { return participantManager; }
};

}  // namespace flshared
