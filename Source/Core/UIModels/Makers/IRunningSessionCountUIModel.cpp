#include "Core/UIModels/Makers/IRunningSessionCountUIModel.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertRunningSessionCountUIModel : public IRunningSessionCountUIModel {};

InstallableCreator<IRunningSessionCountUIModel::Creator>& Installed() {
    static InstallableCreator<IRunningSessionCountUIModel::Creator> creator;
    return creator;
}

}  // namespace

IRunningSessionCountUIModel::~IRunningSessionCountUIModel() = default;

std::shared_ptr<IRunningSessionCountUIModel> CreateRunningSessionCountUIModel(
    std::shared_ptr<flapplication::AppSessionManager> sessionManager,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    return Installed().Create<InertRunningSessionCountUIModel>(std::move(sessionManager),
                                                               std::move(frontendDispatcher));
}

void SetRunningSessionCountUIModelCreator(IRunningSessionCountUIModel::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
