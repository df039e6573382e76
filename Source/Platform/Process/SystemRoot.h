#pragma once

#include <string>

namespace flplatform {

// The folder under which the product's absolute system paths (launchd job lists, privileged helpers,
// application support) resolve: "/" in a running product, a temporary folder in tests.
class SystemRoot {
public:
    // The root, without a trailing "/" unless it is "/" itself.
    static std::string Root();
    // The absolute path below the root: "/Library/x" under "/tmp/r" is "/tmp/r/Library/x", under "/" it
    // stays "/Library/x". A path that is not absolute is returned unchanged.
    static std::string Resolve(const std::string& absolutePath);

    // Tests only: resolves below this folder (an absolute path; trailing "/" are dropped).
    static void SetRootForTests(const std::string& root);
    // Tests only: back to "/".
    static void ResetForTests();
};

}  // namespace flplatform
