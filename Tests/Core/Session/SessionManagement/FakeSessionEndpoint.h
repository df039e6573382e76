#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Core/Session/ConnectParam/CConnectParam.h"
#include "Core/Session/SessionManagement/ISessionEndpoint.h"
#include "Core/Session/SessionManagement/ISessionEndpointClient.h"
#include "Core/Session/SessionManagement/ISessionEndpointServer.h"

namespace fltest {

// An endpoint of either role whose connect parameters and history texts the test sets; Report calls the
// registered code callback as the session's thread would.
class FakeSessionEndpoint : public flbasesession::ISessionEndpoint,
                            public flbasesession::ISessionEndpointServer,
                            public flbasesession::ISessionEndpointClient {
public:
    using CodeCallback = flbasesession::ISessionEndpointServer::CodeCallback;

    explicit FakeSessionEndpoint(uint32_t sessionId,
                                 std::shared_ptr<flshared::CConnectParam> connectParam = {})
        : sessionId(sessionId), connectParam(std::move(connectParam)) {}

    uint32_t GetSessionId() const override { return sessionId; }
    std::shared_ptr<flshared::CConnectParam> GetConnection() const override { return connectParam; }
    flbasesession::ISessionEndpoint& GetSessionEndpoint() override { return *this; }
    void RegisterCodeCallback(CodeCallback newCallback) override { callback = std::move(newCallback); }
    std::wstring GetFirstHistoryText() const override { return firstText; }
    std::wstring GetSecondHistoryText() const override { return secondText; }

    void Report(uint32_t code) const {
        if (callback) callback(code);
    }

    uint32_t sessionId;
    std::shared_ptr<flshared::CConnectParam> connectParam;
    std::wstring firstText;
    std::wstring secondText;
    CodeCallback callback;
};

}  // namespace fltest
