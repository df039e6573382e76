#pragma once

#include <memory>

#include "Platform/AppKit/FLFeedbackViewModelFactoryImpl.h"

namespace flapplication {
class FLGrabbingImpl;
}  // namespace flapplication

namespace flplatform {

// Makes the feedback window's controllers; keeps the view-model factory and the grabbing configuration
// (which windows screen captures leave out) they are made with.
class FLFeedbackWindowControllerFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLFeedbackWindowControllerFactoryImpl> initWithViewModelFactory(
        std::shared_ptr<FLFeedbackViewModelFactoryImpl> viewModelFactory,
        std::shared_ptr<flapplication::FLGrabbingImpl> grabbingConfiguration);

    const std::shared_ptr<FLFeedbackViewModelFactoryImpl>& viewModelFactory() const {
        return m_viewModelFactory;
    }
    const std::shared_ptr<flapplication::FLGrabbingImpl>& grabbingConfiguration() const {
        return m_grabbingConfiguration;
    }

private:
    std::shared_ptr<FLFeedbackViewModelFactoryImpl> m_viewModelFactory;
    std::shared_ptr<flapplication::FLGrabbingImpl> m_grabbingConfiguration;
};

}  // namespace flplatform
