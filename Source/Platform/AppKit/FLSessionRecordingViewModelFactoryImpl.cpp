#include "Platform/AppKit/FLSessionRecordingViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLSessionRecordingViewModelFactoryImpl>
FLSessionRecordingViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory> uiModelFactory) {
    auto object = std::make_shared<FLSessionRecordingViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    return object;
}

std::shared_ptr<FLSessionRecordingViewModelImpl>
FLSessionRecordingViewModelFactoryImpl::newSessionRecordingViewModel() const {
    return FLSessionRecordingViewModelImpl::initWithUIModelFactory(m_uiModelFactory);
}

}  // namespace flplatform
