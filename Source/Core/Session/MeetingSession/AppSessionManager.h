#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flshared {
class ISessionHistoryManager;
}
namespace flaccount {
class IAccount;
}
namespace flbasesession {
class IAbstractConnectionFactory;
}

namespace flapplication {

class AbstractSessionFactory;
class LoginFactory;
class MeetingLoginStateHandler;

// The application's session manager: keeps the meeting sessions and their IPC handlers. Not built yet: a
// stand-in with the operations the application core calls.
class AppSessionManager {
public:
    using Creator = std::function<std::shared_ptr<AppSessionManager>()>;

    virtual ~AppSessionManager();

    // Makes the empty manager through the installed creator; without one, a manager that does nothing.
    static std::shared_ptr<AppSessionManager> Create();
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Creates the session manager with its IPC handlers from its inputs.
    virtual void Initialize(std::shared_ptr<flsettings::ISettings> settings,
                            std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactory,
                            std::shared_ptr<AbstractSessionFactory> sessionFactory,
                            std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory,
                            std::shared_ptr<LoginFactory> loginFactory, std::shared_ptr<void> uiHandlers,
                            std::shared_ptr<void> further,
                            std::shared_ptr<MeetingLoginStateHandler> loginStateHandler,
                            std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                            std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
                            uint16_t connectionValue) = 0;

    // Hands the backend's account to the sessions.
    virtual void SetAccount(std::shared_ptr<flaccount::IAccount> account) = 0;

    // Shuts the sessions down; `fully` shuts them down completely.
    virtual void ShutDown(bool fully) = 0;
};

}  // namespace flapplication
