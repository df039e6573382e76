#pragma once

#include <memory>

namespace flshared {

class CConnectParam;

// The login server of one incoming session. The authentication subsystem builds it out; until then it
// only holds its session's connect parameters.
class LoginServer {
public:
    explicit LoginServer(std::shared_ptr<CConnectParam> connectParam);
    virtual ~LoginServer();

    LoginServer(const LoginServer&) = delete;
    LoginServer& operator=(const LoginServer&) = delete;

    // May be empty.
    std::shared_ptr<CConnectParam> GetConnectParam() const { return m_connectParam; }

private:
    std::shared_ptr<CConnectParam> m_connectParam;
};

}  // namespace flshared
