#include "MultiMedia/VoIP/VoIPInfraAdapterProvidedByGUI.h"

#include <utility>

namespace flmultimedia {

VoIPInfraAdapterProvidedByGUI::VoIPInfraAdapterProvidedByGUI(
    std::weak_ptr<flapplication::AppSessionManager> sessionManager)
    : m_sessionManager(std::move(sessionManager)) {
    CreateSessionAdapterHolder(m_holder, m_sessionManager);
}

VoIPInfraAdapterProvidedByGUI::~VoIPInfraAdapterProvidedByGUI() = default;

void VoIPInfraAdapterProvidedByGUI::CreateSessionAdapterHolder(
    std::shared_ptr<VoIPSessionAdapterHolder>& holder,
    const std::weak_ptr<flapplication::AppSessionManager>& sessionManager) {
    // Registration with the session manager comes with VoIP control's session adapters.
    holder = std::make_shared<VoIPSessionAdapterHolder>(sessionManager);
}

}  // namespace flmultimedia
