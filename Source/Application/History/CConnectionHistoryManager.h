#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "Application/History/CConnectionHistory.h"
#include "Application/History/ISessionHistoryManager.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flguibackend {
class IMostRecentlyUsedList;
}

namespace flmodellocator {
class IBackendRoot;
}

namespace flsessionmanagement {
class ISessionManager;
}

namespace flgui {

// The process's session-history manager: a table of the sessions of this process (one entry per session
// id, filled from the connect parameters and from what a running session's endpoint reports), the partner
// ids it offers to the two recent-partner lists of the host application, and the persistent connection
// history, which it loads when made and stores when it goes.
//
// List A takes the partners of connection modes 1, 5, 6 and 10, list B those of mode 9; other modes go
// nowhere. The lists are held weakly: a list that is gone takes nothing.
//
// Any thread may call. The session table has a reader-writer lock: GetSessionInfo reads under it shared,
// everything that inserts or changes an entry takes it exclusively. Entries are never removed.
class CConnectionHistoryManager : public flshared::ISessionHistoryManager,
                                  public std::enable_shared_from_this<CConnectionHistoryManager> {
public:
    CConnectionHistoryManager(std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListA,
                              std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListB);
    ~CConnectionHistoryManager() override;

    CConnectionHistoryManager(const CConnectionHistoryManager&) = delete;
    CConnectionHistoryManager& operator=(const CConnectionHistoryManager&) = delete;

    // Keeps the backend root weakly (this edition does not read it).
    void AttachBackendRoot(const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot);

    // Watches the incoming sessions the session manager adds, also those an outgoing session turns into:
    // when such a session runs, its endpoint's reported codes update the session's entry of the
    // process-wide manager (see GetOrCreateSessionHistoryManager).
    void RegisterForIncomingSessions(flsessionmanagement::ISessionManager& sessionManager);
    // The same for outgoing sessions.
    void RegisterForOutgoingSessions(flsessionmanagement::ISessionManager& sessionManager);

    // Off the main thread, posts itself to the main thread; there it has no further effect.
    void OnSessionEnd(uint32_t sessionId, const std::shared_ptr<flshared::CConnectParam>& connectParam,
                      eConnectionType connectionType) override;
    void AddOrUpdateSessionInfo(uint32_t sessionId, int32_t partnerId, bool flag, int32_t value,
                                const std::wstring& partnerName, const std::wstring& secondText,
                                const std::wstring& thirdText) override;
    std::optional<flshared::SessionHistoryInfo> GetSessionInfo(uint32_t sessionId) const override;
    // The partner id in decimal, in the parameters' connection mode.
    void AddRecentFromConnectParam(const std::shared_ptr<flshared::CConnectParam>& connectParam) override;
    // Nothing for a connection started from a connection file (a line at 100 tells it), nor for one made
    // through the account's partner list (connection type 2) unless the account's partner-list login is
    // active; otherwise the partner-id text, in the parameters' connection mode.
    void AddRecentOutgoing(const std::shared_ptr<flshared::CConnectParam>& connectParam) override;
    void ToggleSessionMarker(uint32_t sessionId, bool secondMarker) override;
    // The parameters' session id, partner id, flag, value and partner name; their further text as both the
    // second and the third text.
    void RecordConnectParam(const std::shared_ptr<flshared::CConnectParam>& connectParam) override;

    // The persistent connection history.
    const CConnectionHistory& GetConnectionHistory() const { return m_connectionHistory; }

private:
    void AddToRecentList(const std::wstring& partnerIdText, int32_t connectionMode);

    std::weak_ptr<flguibackend::IMostRecentlyUsedList> m_recentListA;
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> m_recentListB;
    std::weak_ptr<flmodellocator::IBackendRoot> m_backendRoot;
    CConnectionHistory m_connectionHistory;
    mutable std::shared_mutex m_sessionsMutex;
    std::map<uint32_t, flshared::SessionHistoryInfo> m_sessions;
    std::vector<flstd::SignalConnection> m_sessionManagerConnections;
};

}  // namespace flgui
