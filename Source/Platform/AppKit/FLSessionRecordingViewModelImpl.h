#pragma once

#include <memory>

namespace fluimodels {
class ISessionRecordingUIModelFactory;
}

namespace flplatform {

// The view model of the host's session recording, made by its factory.
class FLSessionRecordingViewModelImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLSessionRecordingViewModelImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::ISessionRecordingUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
