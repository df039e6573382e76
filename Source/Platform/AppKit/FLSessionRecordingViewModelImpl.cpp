#include "Platform/AppKit/FLSessionRecordingViewModelImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLSessionRecordingViewModelImpl> FLSessionRecordingViewModelImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLSessionRecordingViewModelImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

}  // namespace flplatform
