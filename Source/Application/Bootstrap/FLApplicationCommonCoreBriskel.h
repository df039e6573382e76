#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Version/BuildVersion.h"

namespace flapplication {

class FLDependenciesCommonCoreBriskel;
class FLDesktopApplicationOSX;

// The bridge between the application delegate and the core: builds the build version, owns the one core
// application object, runs the core's start-up and hands its services over as a dependency container, and
// shuts the core down at most once per process. Main thread only.
class FLApplicationCommonCoreBriskel {
public:
    // Makes the bridge with the core application object for the custom configuration ID (none for the
    // standard edition), with the version this build recorded.
    static std::shared_ptr<FLApplicationCommonCoreBriskel> initWithCustomConfigurationId(
        const std::optional<std::wstring>& customConfigurationId);

    // The build version from a version text ("major.minor.build[ extra]") and the source-control hash: a
    // text that does not parse gives 0.0.0 with empty texts; a missing hash an empty narrow text.
    static flversion::BuildVersion MakeBuildVersion(const std::string& versionText,
                                                    const std::optional<std::string>& scmHash);

    FLApplicationCommonCoreBriskel(const FLApplicationCommonCoreBriskel&) = delete;
    FLApplicationCommonCoreBriskel& operator=(const FLApplicationCommonCoreBriskel&) = delete;
    virtual ~FLApplicationCommonCoreBriskel();

    // Runs the core, binds the user defaults to the core's settings and runs the after-start step. The
    // dependency container when the core is up and every required service exists; empty otherwise (the
    // caller then terminates, and still calls shutdownCore).
    std::shared_ptr<FLDependenciesCommonCoreBriskel> runCore();
    // Drops the user-defaults resolvers and observers, then shuts the core down unless that already
    // happened in this process.
    void shutdownCore();

    std::shared_ptr<FLDesktopApplicationOSX> desktopApplication() const { return m_desktopApplication; }

protected:
    // Takes the core application object as it is (tests hand in their own).
    explicit FLApplicationCommonCoreBriskel(std::shared_ptr<FLDesktopApplicationOSX> desktopApplication);

private:
    std::shared_ptr<FLDesktopApplicationOSX> m_desktopApplication;
};

}  // namespace flapplication
