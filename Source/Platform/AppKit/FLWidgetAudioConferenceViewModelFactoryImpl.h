#pragma once

#include <memory>

namespace fluimodels {
class IAudioWidgetUIModelFactory;
}

namespace flplatform {

// Makes the view models of the audio-conference widget.
class FLWidgetAudioConferenceViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetAudioConferenceViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IAudioWidgetUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IAudioWidgetUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IAudioWidgetUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
