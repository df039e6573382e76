#include "Core/UIModels/Makers/IBehavioralStatisticsUIAdapter.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertBehavioralStatisticsUIAdapter : public IBehavioralStatisticsUIAdapter {
public:
    explicit InertBehavioralStatisticsUIAdapter(
        std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> handler)
        : m_handler(std::move(handler)) {}

private:
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> m_handler;
};

InstallableCreator<IBehavioralStatisticsUIAdapter::Creator>& Installed() {
    static InstallableCreator<IBehavioralStatisticsUIAdapter::Creator> creator;
    return creator;
}

}  // namespace

IBehavioralStatisticsUIAdapter::~IBehavioralStatisticsUIAdapter() = default;

std::shared_ptr<IBehavioralStatisticsUIAdapter> CreateBehavioralStatisticsUIAdapter(
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> handler) {
    if (auto creator = Installed().Get()) return creator(std::move(handler));
    return std::make_shared<InertBehavioralStatisticsUIAdapter>(std::move(handler));
}

void SetBehavioralStatisticsUIAdapterCreator(IBehavioralStatisticsUIAdapter::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
