#pragma once

#include "Core/Management/MacHelpers/PrivilegedHelper/IHelperInstaller.h"

namespace flmachelpers {

// The installer of this system. The program installs no privileged helper on Linux (an administrator
// installs it with the product's package): no authorization is needed, and removal and installation report
// failure (domain "FLHelperInstaller", code 45, "operation not supported") with a log line, so a missing or
// outdated helper stays as it is and the request fails cleanly.
class SystemHelperInstaller : public IHelperInstaller {
public:
    static constexpr const char* kErrorDomain = "FLHelperInstaller";
    static constexpr int kNotSupported = 45;

    int createAuthorization() override;
    bool removeHelper(const std::string& jobLabel, Error& error) override;
    bool blessHelper(const std::string& jobLabel, Error& error) override;
    void freeAuthorization() override;
};

}  // namespace flmachelpers
