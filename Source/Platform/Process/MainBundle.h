#pragma once

#include <string>

namespace flplatform {

// The running program's installation folder, standing for the application bundle: the product's auxiliary
// executables (desktop, GUI and service programs) lie beside the running binary.
class MainBundle {
public:
    // The folder of the running binary (from /proc/self/exe), or the folder set for tests; empty when it
    // cannot be found.
    static std::string bundlePath();
    // The path of the auxiliary executable of this name (it may name a subfolder, as "Helpers/x"), or an
    // empty string when no regular file of that name exists there. Names holding a ".." component are
    // refused.
    static std::string pathForAuxiliaryExecutable(const std::string& name);

    // Tests only: the auxiliary executables lie in this folder.
    static void SetBundlePathForTests(const std::string& folder);
    // Tests only: back to the running binary's folder.
    static void ResetForTests();
};

}  // namespace flplatform
