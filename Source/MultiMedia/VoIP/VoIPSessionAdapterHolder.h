#pragma once

#include <memory>

namespace flapplication {
class AppSessionManager;
}

namespace flmultimedia {

// The per-session adapters of a VoIP infrastructure adapter, registered with the session manager they were
// made for. VoIP control fills it in; until then the holder only keeps the session manager it was made
// from (weakly, like its adapter).
class VoIPSessionAdapterHolder {
public:
    explicit VoIPSessionAdapterHolder(std::weak_ptr<flapplication::AppSessionManager> sessionManager);

    // The session manager the holder was made from.
    const std::weak_ptr<flapplication::AppSessionManager>& GetSessionManager() const {
        return m_sessionManager;
    }

private:
    std::weak_ptr<flapplication::AppSessionManager> m_sessionManager;
};

}  // namespace flmultimedia
