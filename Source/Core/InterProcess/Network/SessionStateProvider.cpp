#include "Core/InterProcess/Network/SessionStateProvider.h"

namespace flnetwork {

SessionStateProvider::~SessionStateProvider() = default;

}  // namespace flnetwork
