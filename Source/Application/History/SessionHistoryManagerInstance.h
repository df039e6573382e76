#pragma once

#include <memory>

#include "Application/History/CConnectionHistoryManager.h"

// The process-wide session-history manager.

// Creates the process-wide manager once per process, with the two recent-partner lists, and registers it
// for the incoming and outgoing sessions of the session manager (not when that is empty). When creation
// fails the next call tries again. Every call returns the process-wide manager.
std::shared_ptr<flgui::CConnectionHistoryManager> GetOrCreateSessionHistoryManager(
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListA,
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListB,
    const std::shared_ptr<flsessionmanagement::ISessionManager>& sessionManager);

// A copy of the process-wide manager; empty before it was created.
std::shared_ptr<flgui::CConnectionHistoryManager> GetSessionHistoryManager();

// Empties the process-wide holder (at shutdown); the manager stores its history when its last user lets go.
void ReleaseSessionHistoryManager();

// Tests only: drops the process-wide manager (which then stores its history when its last user lets go)
// and allows it to be created again.
void ResetSessionHistoryManagerForTests();
