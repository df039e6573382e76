#include "Core/UIModels/Makers/ICreativeListenerUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/ICreativeMessageBoxUIModel.h"
#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertCreativeListenerUIModelFactory : public ICreativeListenerUIModelFactory {
public:
    InertCreativeListenerUIModelFactory()
        : m_messageBoxModel(std::make_shared<ICreativeMessageBoxUIModel>()) {}
    std::shared_ptr<ICreativeMessageBoxUIModel> GetCreativeMessageBoxUIModel() const override {
        return m_messageBoxModel;
    }

private:
    const std::shared_ptr<ICreativeMessageBoxUIModel> m_messageBoxModel;
};

InstallableCreator<ICreativeListenerUIModelFactory::Creator>& Installed() {
    static InstallableCreator<ICreativeListenerUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

ICreativeListenerUIModelFactory::~ICreativeListenerUIModelFactory() = default;

std::shared_ptr<ICreativeListenerUIModelFactory> CreateCreativeListenerUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::shared_ptr<flsettings::ISettings> settings) {
    return Installed().Create<InertCreativeListenerUIModelFactory>(
        std::move(frontendDispatcher), std::move(creativeBackend), std::move(settings));
}

void SetCreativeListenerUIModelFactoryCreator(ICreativeListenerUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
