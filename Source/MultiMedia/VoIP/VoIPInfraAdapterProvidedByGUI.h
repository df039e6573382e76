#pragma once

#include <memory>

#include "MultiMedia/VoIP/IVoIPInfraAdapter.h"
#include "MultiMedia/VoIP/VoIPSessionAdapterHolder.h"

namespace flapplication {
class AppSessionManager;
}

namespace flmultimedia {

// The user-interface side's VoIP infrastructure adapter over the session manager (held weakly), with the
// holder of its per-session adapters.
class VoIPInfraAdapterProvidedByGUI : public IVoIPInfraAdapter {
public:
    // Keeps the weak pointer and makes the per-session adapter holder from the same pointer.
    explicit VoIPInfraAdapterProvidedByGUI(std::weak_ptr<flapplication::AppSessionManager> sessionManager);
    ~VoIPInfraAdapterProvidedByGUI() override;

    VoIPInfraAdapterProvidedByGUI(const VoIPInfraAdapterProvidedByGUI&) = delete;
    VoIPInfraAdapterProvidedByGUI& operator=(const VoIPInfraAdapterProvidedByGUI&) = delete;

    // Makes the per-session adapter holder and registers it with the object behind the weak pointer.
    static void CreateSessionAdapterHolder(
        std::shared_ptr<VoIPSessionAdapterHolder>& holder,
        const std::weak_ptr<flapplication::AppSessionManager>& sessionManager);

    std::shared_ptr<flapplication::AppSessionManager> GetSessionManager() const {
        return m_sessionManager.lock();
    }
    const std::weak_ptr<flapplication::AppSessionManager>& GetSessionManagerReference() const {
        return m_sessionManager;
    }
    // Never empty.
    const std::shared_ptr<VoIPSessionAdapterHolder>& GetSessionAdapterHolder() const { return m_holder; }

private:
    std::weak_ptr<flapplication::AppSessionManager> m_sessionManager;
    std::shared_ptr<VoIPSessionAdapterHolder> m_holder;
};

}  // namespace flmultimedia
