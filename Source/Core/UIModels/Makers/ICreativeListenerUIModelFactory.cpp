#include "Core/UIModels/Makers/ICreativeListenerUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/ICreativeMessageBoxUIModel.h"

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

ICreativeListenerUIModelFactory::Creator& Installed() {
    static ICreativeListenerUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

ICreativeListenerUIModelFactory::~ICreativeListenerUIModelFactory() = default;

std::shared_ptr<ICreativeListenerUIModelFactory> CreateCreativeListenerUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (Installed())
        return Installed()(std::move(frontendDispatcher), std::move(creativeBackend), std::move(settings));
    return std::make_shared<InertCreativeListenerUIModelFactory>();
}

void SetCreativeListenerUIModelFactoryCreator(ICreativeListenerUIModelFactory::Creator creator) {
    Installed() = std::move(creator);
}

}  // namespace fluimodels
