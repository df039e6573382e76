#include "Core/InterProcess/Network/DefaultProcessConnectionTracker.h"

namespace flnetwork {

void DefaultProcessConnectionTracker::ProcessConnected(
    const flprocessconnector::ConnectedProcessInfo&,
    const flprocessconnector::ConnectedProcessInfoExtended&) {}

void DefaultProcessConnectionTracker::ProcessConnectionRequested(
    const flprocessconnector::ConnectedProcessInfo&) {}

}  // namespace flnetwork
