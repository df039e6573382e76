#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/IHelperInstaller.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/IPrivilegedHelperClient.h"

namespace flmachelpers {

// Finds the installed privileged helper, has it replaced when it is missing or does not fit this
// application, and runs requests on it. Everything runs synchronously on the calling thread; an object is
// made per use.
class BlessedHelper {
public:
    // Reaches the helper registered under a job label; null when none answers.
    using Connector = std::function<std::shared_ptr<IPrivilegedHelperClient>(const std::string& jobLabel)>;
    using Handler = std::function<void()>;

    // The helper's local socket (UnixSocketHelperClient::Connect) and this system's installer.
    BlessedHelper();
    BlessedHelper(Connector connector, std::shared_ptr<IHelperInstaller> installer);

    // The installed helper, installed or replaced first when there is none, its version differs from this
    // application's or it says it needs an update; null when none can be reached afterwards.
    std::shared_ptr<IPrivilegedHelperClient> helper();

    // Runs the request on the helper with this application's bundle path; calls the success handler when
    // the helper reports success, else the error handler (also when no helper is reachable). The result is
    // the helper's.
    bool runBlessedHelperWithArguments(const HelperArguments& arguments, const Handler& successHandler,
                                       const Handler& errorHandler = {});

    // This application's version, "major.minor.build".
    static std::string ownVersion();
    // The application bundle's folder as a file URL ending in "/".
    static std::string mainBundleUrl();

private:
    Connector m_connector;
    std::shared_ptr<IHelperInstaller> m_installer;
};

}  // namespace flmachelpers
