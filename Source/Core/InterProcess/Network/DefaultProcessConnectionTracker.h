#pragma once

#include "Core/InterProcess/Network/IProcessConnectionTracker.h"

namespace flnetwork {

// A tracker that ignores connections and connection requests; trackers derive from it and override what
// they need.
class DefaultProcessConnectionTracker : public IProcessConnectionTracker {
public:
    void ProcessConnected(const flprocessconnector::ConnectedProcessInfo& info,
                          const flprocessconnector::ConnectedProcessInfoExtended& extended) override;
    void ProcessConnectionRequested(const flprocessconnector::ConnectedProcessInfo& info) override;
};

}  // namespace flnetwork
