#include "Application/History/CConnectionHistoryManager.h"

#include <mutex>
#include <utility>

#include "Application/History/SessionHistoryManagerInstance.h"
#include "Core/Backend/Account/IsBuddyLoginActive.h"
#include "Core/Backend/RecentPartners/IMostRecentlyUsedList.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Session/ConnectParam/CConnectParam.h"
#include "Core/Session/SessionManagement/ISessionEndpointClient.h"
#include "Core/Session/SessionManagement/ISessionEndpointServer.h"
#include "Core/Session/SessionManagement/ISessionManager.h"

namespace flgui {
namespace {

// The connection type of a connection made through the account's partner list.
constexpr int32_t kPartnerListConnection = 2;

// When the session runs, registers with its endpoint a callback that records each reported code in the
// session's entry of the process-wide manager, with the connect parameters the endpoint has now. The
// callback holds the endpoint weakly (the endpoint keeps the callback) and does nothing once the endpoint
// or the process-wide manager is gone.
template <class Session, class Endpoint>
void WatchRunningSession(const std::shared_ptr<Session>& session, const std::shared_ptr<Endpoint>& endpoint) {
    if (!session || session->GetSessionState() != Session::kStateRunning || !endpoint) return;
    const uint32_t sessionId = session->GetSessionId();
    std::shared_ptr<flshared::CConnectParam> connectParam = endpoint->GetSessionEndpoint().GetConnection();
    if (!connectParam) connectParam = std::make_shared<flshared::CConnectParam>();
    std::weak_ptr<Endpoint> weakEndpoint = endpoint;
    endpoint->RegisterCodeCallback([weakEndpoint, connectParam, sessionId](uint32_t code) {
        const auto manager = GetSessionHistoryManager();
        const auto liveEndpoint = weakEndpoint.lock();
        if (!manager || !liveEndpoint) return;
        manager->AddOrUpdateSessionInfo(sessionId, connectParam->partnerId, connectParam->flag != 0,
                                        static_cast<int32_t>(code), connectParam->GetPartnerName(),
                                        liveEndpoint->GetFirstHistoryText(),
                                        liveEndpoint->GetSecondHistoryText());
    });
}

void WatchIncoming(const std::shared_ptr<flbasesession::IIncomingSession>& session) {
    if (session) WatchRunningSession(session, session->GetEndpointServer());
}

void WatchOutgoing(const std::shared_ptr<flbasesession::IOutgoingSession>& session) {
    if (session) WatchRunningSession(session, session->GetEndpointClient());
}

}  // namespace

CConnectionHistoryManager::CConnectionHistoryManager(
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListA,
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListB)
    : m_recentListA(std::move(recentListA)), m_recentListB(std::move(recentListB)) {}

CConnectionHistoryManager::~CConnectionHistoryManager() {
    {
        std::unique_lock<std::shared_mutex> lock(m_sessionsMutex);
        m_sessions.clear();
    }
    m_sessionManagerConnections.clear();
    // The connection history stores itself as it goes.
}

void CConnectionHistoryManager::AttachBackendRoot(
    const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot) {
    m_backendRoot = backendRoot;
}

void CConnectionHistoryManager::RegisterForIncomingSessions(
    flsessionmanagement::ISessionManager& sessionManager) {
    m_sessionManagerConnections.push_back(sessionManager.ConnectIncomingSessionAdded(&WatchIncoming));
    m_sessionManagerConnections.push_back(sessionManager.ConnectOutgoingSwitchedToIncoming(
        [](const std::shared_ptr<flbasesession::IOutgoingSession>&,
           const std::shared_ptr<flbasesession::IIncomingSession>& incoming,
           std::optional<bool>) { WatchIncoming(incoming); }));
}

void CConnectionHistoryManager::RegisterForOutgoingSessions(
    flsessionmanagement::ISessionManager& sessionManager) {
    m_sessionManagerConnections.push_back(sessionManager.ConnectOutgoingSessionAdded(&WatchOutgoing));
    m_sessionManagerConnections.push_back(sessionManager.ConnectIncomingSwitchedToOutgoing(
        [](const std::shared_ptr<flbasesession::IIncomingSession>&,
           const std::shared_ptr<flbasesession::IOutgoingSession>& outgoing,
           std::optional<bool>) { WatchOutgoing(outgoing); }));
}

void CConnectionHistoryManager::OnSessionEnd(uint32_t sessionId,
                                             const std::shared_ptr<flshared::CConnectParam>& connectParam,
                                             eConnectionType connectionType) {
    flshared::MainThreadCall::PostIfNotMainThread(
        [weak = weak_from_this(), sessionId, connectParam, connectionType] {
            if (const auto self = weak.lock()) self->OnSessionEnd(sessionId, connectParam, connectionType);
        });
    // On the main thread an ended session changes nothing in this edition.
}

void CConnectionHistoryManager::AddOrUpdateSessionInfo(uint32_t sessionId, int32_t partnerId, bool flag,
                                                       int32_t value, const std::wstring& partnerName,
                                                       const std::wstring& secondText,
                                                       const std::wstring& thirdText) {
    std::unique_lock<std::shared_mutex> lock(m_sessionsMutex);
    flshared::SessionHistoryInfo& entry = m_sessions[sessionId];
    entry.sessionId = sessionId;
    entry.partnerId = partnerId;
    entry.flag = flag;
    entry.value = value;
    entry.partnerName = partnerName;
    entry.secondText = secondText;
    entry.thirdText = thirdText;
}

std::optional<flshared::SessionHistoryInfo> CConnectionHistoryManager::GetSessionInfo(
    uint32_t sessionId) const {
    std::shared_lock<std::shared_mutex> lock(m_sessionsMutex);
    const auto found = m_sessions.find(sessionId);
    if (found == m_sessions.end()) return std::nullopt;
    return found->second;
}

void CConnectionHistoryManager::AddRecentFromConnectParam(
    const std::shared_ptr<flshared::CConnectParam>& connectParam) {
    if (!connectParam) return;
    AddToRecentList(std::to_wstring(connectParam->partnerId), connectParam->GetConnectionMode());
}

void CConnectionHistoryManager::AddRecentOutgoing(
    const std::shared_ptr<flshared::CConnectParam>& connectParam) {
    if (!connectParam) return;
    if (!connectParam->connectionFilePath.empty()) {
        FL_LOG(LogLevelInfo,
               L"CConnectionHistoryManager::AddRecentOutgoing: Initiating connection via .flc file");
        return;
    }
    if (connectParam->connectionType == kPartnerListConnection && !IsBuddyLoginActive()) return;
    AddToRecentList(connectParam->partnerIdText, connectParam->GetConnectionMode());
}

void CConnectionHistoryManager::ToggleSessionMarker(uint32_t sessionId, bool secondMarker) {
    std::unique_lock<std::shared_mutex> lock(m_sessionsMutex);
    const auto found = m_sessions.find(sessionId);
    if (found == m_sessions.end()) return;
    found->second.marker = !found->second.marker;
    found->second.secondMarker = secondMarker;
}

void CConnectionHistoryManager::RecordConnectParam(
    const std::shared_ptr<flshared::CConnectParam>& connectParam) {
    if (!connectParam) return;
    AddOrUpdateSessionInfo(connectParam->sessionId, connectParam->partnerId, connectParam->flag != 0,
                           connectParam->value, connectParam->GetPartnerName(), connectParam->furtherText,
                           connectParam->furtherText);
}

void CConnectionHistoryManager::AddToRecentList(const std::wstring& partnerIdText, int32_t connectionMode) {
    std::shared_ptr<flguibackend::IMostRecentlyUsedList> list;
    switch (connectionMode) {
        case 1:
        case 5:
        case 6:
        case 10:
            list = m_recentListA.lock();
            break;
        case 9:
            list = m_recentListB.lock();
            break;
        default:
            return;
    }
    if (list) list->Add(flguibackend::MostRecentlyUsedItem(partnerIdText), connectionMode);
}

}  // namespace flgui
