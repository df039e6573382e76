#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Application/History/SessionHistoryInfo.h"

namespace flshared {

class CConnectParam;

// The process's record of its sessions and of the partners it connected to, as the session side and the
// view-model side use it. Any thread may call.
class ISessionHistoryManager {
public:
    // The direction of an ended session.
    enum class eConnectionType : int32_t {
        Incoming = 0,
        Outgoing = 1,
    };

    virtual ~ISessionHistoryManager() = default;

    // A session ended.
    virtual void OnSessionEnd(uint32_t sessionId, const std::shared_ptr<CConnectParam>& connectParam,
                              eConnectionType connectionType) = 0;
    // Creates the session's entry when absent and sets its partner id, flag, value and the three texts.
    virtual void AddOrUpdateSessionInfo(uint32_t sessionId, int32_t partnerId, bool flag, int32_t value,
                                        const std::wstring& partnerName, const std::wstring& secondText,
                                        const std::wstring& thirdText) = 0;
    // A copy of the session's entry; nothing for an unknown id.
    virtual std::optional<SessionHistoryInfo> GetSessionInfo(uint32_t sessionId) const = 0;
    // Offers the partner of the parameters (its numeric id) to the recent-partner lists.
    virtual void AddRecentFromConnectParam(const std::shared_ptr<CConnectParam>& connectParam) = 0;
    // Offers the partner of an outgoing connection (its id text) to the recent-partner lists.
    virtual void AddRecentOutgoing(const std::shared_ptr<CConnectParam>& connectParam) = 0;
    // For a known session: inverts the marker and sets the second marker to the given value.
    virtual void ToggleSessionMarker(uint32_t sessionId, bool secondMarker) = 0;
    // Records the parameters in the session's entry.
    virtual void RecordConnectParam(const std::shared_ptr<CConnectParam>& connectParam) = 0;
};

}  // namespace flshared
