#include "Platform/AppKit/FLWidgetAudioConferenceViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetAudioConferenceViewModelFactoryImpl>
FLWidgetAudioConferenceViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IAudioWidgetUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLWidgetAudioConferenceViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
