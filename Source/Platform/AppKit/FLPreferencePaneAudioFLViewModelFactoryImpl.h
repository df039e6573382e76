#pragma once

#include <memory>

namespace fluimodels {
class IAudioUIModelFactory;
}

namespace flplatform {

// Makes the view models of the preferences' audio pane.
class FLPreferencePaneAudioFLViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IAudioUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IAudioUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IAudioUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
