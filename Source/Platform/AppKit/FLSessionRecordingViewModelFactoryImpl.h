#pragma once

#include <memory>

#include "Platform/AppKit/FLSessionRecordingViewModelImpl.h"

namespace fluimodels {
class ISessionRecordingUIModelFactory;
}

namespace flplatform {

// Makes the view models of the host's session recording from the UI-model factory it keeps.
class FLSessionRecordingViewModelFactoryImpl {
public:
    // Keeps what it is given (may be empty).
    static std::shared_ptr<FLSessionRecordingViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

    // A new view model over the kept UI-model factory, on every call.
    std::shared_ptr<FLSessionRecordingViewModelImpl> newSessionRecordingViewModel() const;

private:
    std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
