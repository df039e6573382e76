#include "Core/InterProcess/Network/IProcessConnectionTracker.h"

namespace flnetwork {

IProcessConnectionTracker::~IProcessConnectionTracker() = default;

}  // namespace flnetwork
