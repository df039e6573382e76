#include "Platform/AppKit/FLPreferencePaneAudioFLViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLPreferencePaneAudioFLViewModelFactoryImpl>
FLPreferencePaneAudioFLViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IAudioUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLPreferencePaneAudioFLViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
