#pragma once

#include <memory>

namespace flapplication {
class AppSessionManager;
}

namespace flmultimedia {

// The user-interface side's VoIP infrastructure adapter over the session manager (held weakly). VoIP is
// not built yet: the adapter only keeps its session manager.
class VoIPInfraAdapterProvidedByGUI {
public:
    explicit VoIPInfraAdapterProvidedByGUI(std::weak_ptr<flapplication::AppSessionManager> sessionManager);

    std::shared_ptr<flapplication::AppSessionManager> GetSessionManager() const {
        return m_sessionManager.lock();
    }

private:
    std::weak_ptr<flapplication::AppSessionManager> m_sessionManager;
};

}  // namespace flmultimedia
