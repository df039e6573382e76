#pragma once

#include <functional>
#include <memory>

namespace flclientbase {
class IDispatcher;
}

namespace fluimodels {

// Makes the models of the preferences' audio pane. Not built yet: a stand-in the
// application's UI models will fill.
class IAudioUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IAudioUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher)>;

    virtual ~IAudioUIModelFactory();
};

// The factory over the front-end dispatcher; empty when it is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that does nothing.
std::shared_ptr<IAudioUIModelFactory> CreateAudioUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher);
// Installs the creator (an empty one restores the default).
void SetAudioUIModelFactoryCreator(IAudioUIModelFactory::Creator creator);

}  // namespace fluimodels
