#include "MultiMedia/VoIP/VoIPInfraAdapterProvidedByGUI.h"

#include <utility>

namespace flmultimedia {

VoIPInfraAdapterProvidedByGUI::VoIPInfraAdapterProvidedByGUI(
    std::weak_ptr<flapplication::AppSessionManager> sessionManager)
    : m_sessionManager(std::move(sessionManager)) {}

}  // namespace flmultimedia
