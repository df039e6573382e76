#pragma once

#include <functional>
#include <memory>

namespace flcreativesystem {
class ICreativeBackend;
}

namespace fluimodels {

// The model of the creatives the main window shows. Not built yet: a stand-in the
// application's UI models will fill.
class ICreativeStateUIModel {
public:
    using Creator = std::function<std::shared_ptr<ICreativeStateUIModel>(
        std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend)>;

    virtual ~ICreativeStateUIModel();
};

// The model over the creative backend. Through the installed creator; without one, a model that does nothing.
std::shared_ptr<ICreativeStateUIModel> CreateCreativeStateUIModel(
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend);
// Installs the creator (an empty one restores the default).
void SetCreativeStateUIModelCreator(ICreativeStateUIModel::Creator creator);

}  // namespace fluimodels
