#pragma once

#include <cstdint>
#include <memory>

namespace flshared {
class CConnectParam;
}

namespace flbasesession {

// The role-independent view of a session's endpoint, valid while the endpoint lives.
class ISessionEndpoint {
public:
    virtual ~ISessionEndpoint();

    // The id of the endpoint's session.
    virtual uint32_t GetSessionId() const = 0;
    // The connect parameters of the session; may be empty.
    virtual std::shared_ptr<flshared::CConnectParam> GetConnection() const = 0;
};

}  // namespace flbasesession
