#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureAudio;
}

namespace flclientbase {
class IDispatcher;
}

namespace fluimodels {

// Makes the models of the audio-conference widget. Not built yet: a stand-in the widget models will fill.
class IAudioWidgetUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IAudioWidgetUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference)>;

    virtual ~IAudioWidgetUIModelFactory();
};

// Empty when frontendDispatcher or audioConference is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IAudioWidgetUIModelFactory> CreateAudioWidgetUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureAudio> audioConference);
// Installs the creator (an empty one restores the default).
void SetAudioWidgetUIModelFactoryCreator(IAudioWidgetUIModelFactory::Creator creator);

}  // namespace fluimodels
