#include "Platform/AppKit/FLFeedbackWindowControllerFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLFeedbackWindowControllerFactoryImpl>
FLFeedbackWindowControllerFactoryImpl::initWithViewModelFactory(
    std::shared_ptr<FLFeedbackViewModelFactoryImpl> viewModelFactory,
    std::shared_ptr<flapplication::FLGrabbingImpl> grabbingConfiguration) {
    auto object = std::make_shared<FLFeedbackWindowControllerFactoryImpl>();
    object->m_viewModelFactory = std::move(viewModelFactory);
    object->m_grabbingConfiguration = std::move(grabbingConfiguration);
    return object;
}

}  // namespace flplatform
