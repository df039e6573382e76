#include "Platform/AppKit/FLFeedbackViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLFeedbackViewModelFactoryImpl> FLFeedbackViewModelFactoryImpl::initWithSettings(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot) {
    auto object = std::make_shared<FLFeedbackViewModelFactoryImpl>();
    object->m_settings = std::move(settings);
    object->m_backendRoot = std::move(backendRoot);
    return object;
}

}  // namespace flplatform
