#include "MultiMedia/VoIP/VoIPSessionAdapterHolder.h"

#include <utility>

namespace flmultimedia {

VoIPSessionAdapterHolder::VoIPSessionAdapterHolder(
    std::weak_ptr<flapplication::AppSessionManager> sessionManager)
    : m_sessionManager(std::move(sessionManager)) {}

}  // namespace flmultimedia
