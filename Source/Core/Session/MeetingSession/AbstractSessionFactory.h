#pragma once

#include <functional>
#include <memory>

namespace flmeetingsession {
class MeetingIncomingSessionFactory;
class MeetingOutgoingSessionFactory;
}  // namespace flmeetingsession

namespace flapplication {

class AppSessionManager;

// The factory of sessions over the session manager, to which the meeting session factories are
// registered. Not built yet: a stand-in with the operations the application core calls.
class AbstractSessionFactory {
public:
    using Creator =
        std::function<std::shared_ptr<AbstractSessionFactory>(std::shared_ptr<AppSessionManager>)>;

    virtual ~AbstractSessionFactory();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<AbstractSessionFactory> Create(std::shared_ptr<AppSessionManager> sessionManager);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Registers the factory of incoming meeting sessions.
    virtual void RegisterIncomingSessionFactory(
        std::shared_ptr<flmeetingsession::MeetingIncomingSessionFactory> factory) = 0;

    // Registers the factory of outgoing meeting sessions.
    virtual void RegisterOutgoingSessionFactory(
        std::shared_ptr<flmeetingsession::MeetingOutgoingSessionFactory> factory) = 0;
};

}  // namespace flapplication
