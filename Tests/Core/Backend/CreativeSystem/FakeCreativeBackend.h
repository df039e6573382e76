#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "Core/Backend/CreativeSystem/ICreativeBackend.h"

namespace fltest {

// A creative backend that records every request and keeps its callbacks, so the test decides whether the
// creative was shown (complete it) or not (run the fallback). With fallbackAtOnce set it behaves like a
// backend without creatives: it calls the fallback before returning.
class FakeCreativeBackend : public flcreativesystem::ICreativeBackend {
public:
    // One request; kind 8 for ShowTimedCreative.
    struct Request {
        uint32_t kind = 0;
        bool timed = false;
        uint32_t timeoutSeconds = 0;
        Fallback fallback;
        Completion completion;
    };

    bool fallbackAtOnce = false;

    void ShowCreative(uint32_t kind, Fallback fallback) override {
        Add(Request{kind, false, 0, std::move(fallback), {}});
    }
    void ShowTimedCreative(Completion completion, Fallback fallback, uint32_t timeoutSeconds) override {
        Add(Request{8, true, timeoutSeconds, std::move(fallback), std::move(completion)});
    }

    void SetMessageLayerOperations(RegisterForMessageOperation registerForMessage,
                                   AcquireMessageOperation acquireMessage,
                                   GetMessageTextOperation getMessageText) override {
        std::lock_guard lock(m_mutex);
        registerForMessageOperation = std::move(registerForMessage);
        acquireMessageOperation = std::move(acquireMessage);
        getMessageTextOperation = std::move(getMessageText);
    }

    // What SetMessageLayerOperations handed over (empty before).
    RegisterForMessageOperation registerForMessageOperation;
    AcquireMessageOperation acquireMessageOperation;
    GetMessageTextOperation getMessageTextOperation;

    std::vector<Request> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Add(Request request) {
        Fallback fallback = fallbackAtOnce ? request.fallback : Fallback();
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(request));
        }
        if (fallback) fallback();
    }

    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

}  // namespace fltest
