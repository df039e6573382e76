#pragma once

#include <memory>

namespace fluimodels {
class IBlockRemoteInputUIModelFactory;
}  // namespace fluimodels

namespace flplatform {

// Makes the view models of the block-remote-input switch from the UI-model factory it keeps.
class FLBlockRemoteInputViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLBlockRemoteInputViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IBlockRemoteInputUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IBlockRemoteInputUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IBlockRemoteInputUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
