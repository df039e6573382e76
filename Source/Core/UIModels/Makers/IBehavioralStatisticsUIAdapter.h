#pragma once

#include <functional>
#include <memory>

namespace flguibackend {
class IBehavioralStatisticsHandler;
}

namespace fluimodels {

// The user-interface models' view of the behavioral statistics: the models report what the user did
// through it. The models that use it are not built yet: a stand-in they will fill.
class IBehavioralStatisticsUIAdapter {
public:
    using Creator = std::function<std::shared_ptr<IBehavioralStatisticsUIAdapter>(
        std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> handler)>;

    virtual ~IBehavioralStatisticsUIAdapter();
};

// A new adapter over the handler (which may be empty), through the installed creator; without one, an
// adapter that only keeps the handler.
std::shared_ptr<IBehavioralStatisticsUIAdapter> CreateBehavioralStatisticsUIAdapter(
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> handler);
// Installs the creator (an empty one restores the default).
void SetBehavioralStatisticsUIAdapterCreator(IBehavioralStatisticsUIAdapter::Creator creator);

}  // namespace fluimodels
