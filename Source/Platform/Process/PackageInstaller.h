#pragma once

#include <functional>
#include <string>

namespace flplatform {

// Starts the system's package installer on a package, in the background. This platform has no package
// installer: nothing is started and the call answers false; the caller reports it.
class PackageInstaller {
public:
    using Hook = std::function<bool(const std::string& packagePath)>;

    // Whether an installer was started for the package (installed into the system root).
    static bool StartInstaller(const std::string& packagePath);

    // Tests only: StartInstaller hands the package to the hook instead.
    static void SetHookForTests(Hook hook);
    static void ResetForTests();
};

}  // namespace flplatform
