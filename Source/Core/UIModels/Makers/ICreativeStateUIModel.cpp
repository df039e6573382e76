#include "Core/UIModels/Makers/ICreativeStateUIModel.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertCreativeStateUIModel : public ICreativeStateUIModel {};

InstallableCreator<ICreativeStateUIModel::Creator>& Installed() {
    static InstallableCreator<ICreativeStateUIModel::Creator> creator;
    return creator;
}

}  // namespace

ICreativeStateUIModel::~ICreativeStateUIModel() = default;

std::shared_ptr<ICreativeStateUIModel> CreateCreativeStateUIModel(
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend) {
    return Installed().Create<InertCreativeStateUIModel>(std::move(creativeBackend));
}

void SetCreativeStateUIModelCreator(ICreativeStateUIModel::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
