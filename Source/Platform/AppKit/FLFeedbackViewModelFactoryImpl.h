#pragma once

#include <memory>

namespace flmodellocator {
class IBackendRoot;
}  // namespace flmodellocator

namespace flsettings {
class ISettings;
}  // namespace flsettings

namespace flplatform {

// Makes the view models of the feedback window; keeps the settings and the backend root they read.
class FLFeedbackViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLFeedbackViewModelFactoryImpl> initWithSettings(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot);

    const std::shared_ptr<flsettings::ISettings>& settings() const { return m_settings; }
    const std::shared_ptr<flmodellocator::IBackendRoot>& backendRoot() const { return m_backendRoot; }

private:
    std::shared_ptr<flsettings::ISettings> m_settings;
    std::shared_ptr<flmodellocator::IBackendRoot> m_backendRoot;
};

}  // namespace flplatform
