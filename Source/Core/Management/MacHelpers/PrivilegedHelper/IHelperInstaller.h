#pragma once

#include <string>

namespace flmachelpers {

// Installs and removes the privileged helper in the system's launch domain under an authorization the
// user grants.
class IHelperInstaller {
public:
    // Why a removal or installation failed: the error's domain and code.
    struct Error {
        std::string domain;
        int code = 0;
    };

    virtual ~IHelperInstaller() = default;

    // Asks for the right to install helpers; the status (0 when granted).
    virtual int createAuthorization() = 0;
    // Removes the installed helper job of this label; false with the reason on failure.
    virtual bool removeHelper(const std::string& jobLabel, Error& error) = 0;
    // Installs the helper of the application bundle under this label; false with the reason on failure.
    virtual bool blessHelper(const std::string& jobLabel, Error& error) = 0;
    // Releases the authorization and its rights.
    virtual void freeAuthorization() = 0;
};

}  // namespace flmachelpers
