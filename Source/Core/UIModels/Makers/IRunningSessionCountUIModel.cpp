#include "Core/UIModels/Makers/IRunningSessionCountUIModel.h"

#include <utility>

namespace fluimodels {

namespace {

class InertRunningSessionCountUIModel : public IRunningSessionCountUIModel {};

IRunningSessionCountUIModel::Creator& Installed() {
    static IRunningSessionCountUIModel::Creator creator;
    return creator;
}

}  // namespace

IRunningSessionCountUIModel::~IRunningSessionCountUIModel() = default;

std::shared_ptr<IRunningSessionCountUIModel> CreateRunningSessionCountUIModel(
    std::shared_ptr<flapplication::AppSessionManager> sessionManager,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    if (Installed()) return Installed()(std::move(sessionManager), std::move(frontendDispatcher));
    return std::make_shared<InertRunningSessionCountUIModel>();
}

void SetRunningSessionCountUIModelCreator(IRunningSessionCountUIModel::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
