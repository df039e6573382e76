#pragma once

#include <memory>
#include <string>

namespace flplatform {
class FLAppearanceImpl;
}  // namespace flplatform

namespace flapplication {

// Brings the custom configuration up to date at start, before the customization properties are made: the
// process-wide configuration updater is created for the configuration ID, given the system's proxies and
// run once with the download and revision addresses stored in the machine's settings file. Main thread.
class FLCustomConfigurationInitialization {
public:
    static std::shared_ptr<FLCustomConfigurationInitialization> initWithAppearance(
        std::shared_ptr<flplatform::FLAppearanceImpl> appearance);

    explicit FLCustomConfigurationInitialization(std::shared_ptr<flplatform::FLAppearanceImpl> appearance);

    // Runs the update for the ID (UTF-8); blocks until the updater answered or its wait limit passed.
    void setupWithCustomConfigurationId(const std::string& configurationId);
    // Lets go of the process-wide updater.
    void shutdown();
    // Whether the update changed the configuration; false when there is no updater (before
    // setupWithCustomConfigurationId or after shutdown).
    bool isConfigurationChanged() const;

    const std::shared_ptr<flplatform::FLAppearanceImpl>& flappearance() const { return m_appearance; }

private:
    const std::shared_ptr<flplatform::FLAppearanceImpl> m_appearance;
};

}  // namespace flapplication
