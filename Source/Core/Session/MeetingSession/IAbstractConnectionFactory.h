#pragma once

#include <memory>

namespace flmodellocator {
class IBackendRoot;
}
namespace flapplication {
class MeetingLoginStateHandler;
}

namespace flbasesession {

// The connection factory as the session manager and the application core see it.
class IAbstractConnectionFactory {
public:
    virtual ~IAbstractConnectionFactory();

    // Hands the backend root to the factory.
    virtual void SetBackendRoot(std::shared_ptr<flmodellocator::IBackendRoot> backendRoot) = 0;
    // Hands the meeting login state handler to the factory.
    virtual void SetMeetingLoginStateHandler(
        std::shared_ptr<flapplication::MeetingLoginStateHandler> handler) = 0;
};

}  // namespace flbasesession
