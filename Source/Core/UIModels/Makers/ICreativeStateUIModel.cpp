#include "Core/UIModels/Makers/ICreativeStateUIModel.h"

#include <utility>

namespace fluimodels {

namespace {

class InertCreativeStateUIModel : public ICreativeStateUIModel {};

ICreativeStateUIModel::Creator& Installed() {
    static ICreativeStateUIModel::Creator creator;
    return creator;
}

}  // namespace

ICreativeStateUIModel::~ICreativeStateUIModel() = default;

std::shared_ptr<ICreativeStateUIModel> CreateCreativeStateUIModel(
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend) {
    if (Installed()) return Installed()(std::move(creativeBackend));
    return std::make_shared<InertCreativeStateUIModel>();
}

void SetCreativeStateUIModelCreator(ICreativeStateUIModel::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
