#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Core/Network/SessionInformation/FLSessionInformation.h"
#include "Core/Network/SessionInformation/FLSessionInformationManager.h"

namespace fltest {

// A session-information manager that knows the records a test adds and writes every look-up to a call log:
// "FindSessionByFLSessionID <id>", "GetSessionsOfOSSession <os session>".
class RecordingSessionInformationManager : public flnetwork::FLSessionInformationManager {
public:
    explicit RecordingSessionInformationManager(CallLog& log) : m_log(log) {}

    std::shared_ptr<flnetwork::FLSessionInformation> Add(uint32_t sessionId, uint32_t osSession) {
        auto record = std::make_shared<flnetwork::FLSessionInformation>(sessionId, osSession);
        std::lock_guard lock(m_mutex);
        m_records.push_back(record);
        return record;
    }

    std::shared_ptr<flnetwork::FLSessionInformation> FindSessionByFLSessionID(uint32_t sessionId) override {
        m_log.Add("FindSessionByFLSessionID " + std::to_string(sessionId));
        std::lock_guard lock(m_mutex);
        for (const auto& record : m_records) {
            if (record->GetSessionId() == sessionId) return record;
        }
        return {};
    }

    std::vector<std::shared_ptr<flnetwork::FLSessionInformation>> GetSessionsOfOSSession(
        uint32_t osSession) override {
        m_log.Add("GetSessionsOfOSSession " + std::to_string(osSession));
        std::vector<std::shared_ptr<flnetwork::FLSessionInformation>> found;
        std::lock_guard lock(m_mutex);
        for (const auto& record : m_records) {
            if (osSession == AllOSSessions || record->GetOSSessionId() == osSession) found.push_back(record);
        }
        return found;
    }

private:
    CallLog& m_log;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<flnetwork::FLSessionInformation>> m_records;
};

}  // namespace fltest
