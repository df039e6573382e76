#include "Platform/System/SecuritySession.h"

#include <mutex>

namespace flplatform {
namespace {

std::mutex g_queryMutex;
SecuritySession::Query g_query;

}  // namespace

SecuritySession::OSStatus SecuritySession::SessionGetInfo(SecuritySessionId session,
                                                          SecuritySessionId* sessionId,
                                                          SessionAttributeBits* attributes) {
    Query query;
    {
        std::lock_guard lock(g_queryMutex);
        query = g_query;
    }
    if (query) return query(session, sessionId, attributes);
    return kSessionUnavailable;
}

void SecuritySession::SetQueryForTests(Query query) {
    std::lock_guard lock(g_queryMutex);
    g_query = std::move(query);
}

}  // namespace flplatform
