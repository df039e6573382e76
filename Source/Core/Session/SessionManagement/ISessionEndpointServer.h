#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Session/SessionManagement/ISessionEndpoint.h"

namespace flbasesession {

class IOptionalServerFeature;
class ISessionFeatureLocalScreen;

// The endpoint of an incoming session (the side a partner connected to).
class ISessionEndpointServer {
public:
    // Told a code that the endpoint reports about its session.
    using CodeCallback = std::function<void(uint32_t code)>;

    virtual ~ISessionEndpointServer();

    // The endpoint's role-independent view, valid while the endpoint lives.
    virtual ISessionEndpoint& GetSessionEndpoint() = 0;

    // Keeps the callback (replacing an earlier one) and calls it, on the session's thread, with each code
    // the endpoint reports. The endpoint holds it strongly: it must not hold the endpoint strongly.
    virtual void RegisterCodeCallback(CodeCallback callback) = 0;

    // The two texts that the endpoint keeps for the session's history.
    virtual std::wstring GetFirstHistoryText() const = 0;
    virtual std::wstring GetSecondHistoryText() const = 0;

    // The shared-screen feature; empty when the session has none.
    virtual std::shared_ptr<ISessionFeatureLocalScreen> GetSessionFeatureLocalScreen() const;
    // The optional server feature; empty unless the session's feature factory made one.
    virtual std::shared_ptr<IOptionalServerFeature> GetOptionalServerFeature() const;
};

}  // namespace flbasesession
