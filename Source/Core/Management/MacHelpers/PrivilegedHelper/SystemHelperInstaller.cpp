#include "Core/Management/MacHelpers/PrivilegedHelper/SystemHelperInstaller.h"

#include "Core/Helper/Logging/ROVovaduz.h"

namespace flmachelpers {

int SystemHelperInstaller::createAuthorization() { return 0; }

bool SystemHelperInstaller::removeHelper(const std::string&, Error& error) {
    error = Error{kErrorDomain, kNotSupported};
    return false;
}

bool SystemHelperInstaller::blessHelper(const std::string& jobLabel, Error& error) {
    ROVovaduz::sharedInstance().logErrorMessage("SystemHelperInstaller: this program installs no helper (" +
                                                jobLabel + "); it comes with the product's package");
    error = Error{kErrorDomain, kNotSupported};
    return false;
}

void SystemHelperInstaller::freeAuthorization() {}

}  // namespace flmachelpers
