#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Application/Core/CallLog.h"
#include "Core/Authentication/Interface/LoginManager.h"

namespace fltest {

// A login manager that records its queries on the call log ("IsStopped", "GetLoginServer(<id>)") and
// answers them as the stand-in does.
class RecordingLoginManager : public flshared::LoginManager {
public:
    explicit RecordingLoginManager(CallLog& log) : m_log(log) {}

    bool IsStopped() const override {
        m_log.Add("IsStopped");
        return LoginManager::IsStopped();
    }
    std::shared_ptr<flshared::LoginServer> GetLoginServer(uint32_t sessionId) const override {
        m_log.Add("GetLoginServer(" + std::to_string(sessionId) + ")");
        return LoginManager::GetLoginServer(sessionId);
    }

private:
    CallLog& m_log;
};

}  // namespace fltest
