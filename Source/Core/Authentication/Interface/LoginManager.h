#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Core/Authentication/Interface/LoginServer.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flshared {

// The process-wide login manager: the login servers of the incoming sessions by session id, and whether
// it was stopped. The authentication subsystem builds it out; until then whoever runs the logins installs
// one and adds its servers. Any thread may call.
class LoginManager {
public:
    LoginManager();
    virtual ~LoginManager();

    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;

    // The process-wide manager; empty until one is installed.
    static std::shared_ptr<LoginManager> GetInstance();
    // Installs the process-wide manager (an empty pointer removes it).
    static void SetInstance(std::shared_ptr<LoginManager> instance);

    // Read under the manager's lock.
    virtual bool IsStopped() const;
    virtual void SetStopped(bool stopped);

    // The login server of the session, or empty.
    virtual std::shared_ptr<LoginServer> GetLoginServer(uint32_t sessionId) const;
    // Adds or replaces the session's login server; an empty pointer removes it.
    virtual void SetLoginServer(uint32_t sessionId, std::shared_ptr<LoginServer> server);

    // Tests only: no process-wide manager.
    static void ResetForTests();

private:
    mutable flplatform::AnnotatedMutex m_mutex{"LoginManager"};
    bool m_stopped FL_GUARDED_BY(m_mutex) = false;
    std::map<uint32_t, std::shared_ptr<LoginServer>> m_servers FL_GUARDED_BY(m_mutex);
};

}  // namespace flshared
