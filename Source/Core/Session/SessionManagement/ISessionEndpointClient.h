#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Session/SessionManagement/ISessionEndpoint.h"

namespace flbasesession {

// The endpoint of an outgoing session (the side that connected).
class ISessionEndpointClient {
public:
    // Told a code that the endpoint reports about its session.
    using CodeCallback = std::function<void(uint32_t code)>;

    virtual ~ISessionEndpointClient();

    // The endpoint's role-independent view, valid while the endpoint lives.
    virtual ISessionEndpoint& GetSessionEndpoint() = 0;

    // Keeps the callback (replacing an earlier one) and calls it, on the session's thread, with each code
    // the endpoint reports. The endpoint holds it strongly: it must not hold the endpoint strongly.
    virtual void RegisterCodeCallback(CodeCallback callback) = 0;

    // The two texts that the endpoint keeps for the session's history.
    virtual std::wstring GetFirstHistoryText() const = 0;
    virtual std::wstring GetSecondHistoryText() const = 0;
};

}  // namespace flbasesession
