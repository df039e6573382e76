#pragma once

#include <optional>
#include <string>

namespace flmachelpers {

// The program's version facts as the build recorded them, standing for the keys of the application's
// information dictionary.
class MainBundleInfo {
public:
    // "CFBundleShortVersionString": "major.minor.build", then a blank and the extra text when the build
    // has one ("15.0.1", "15.0.1 Beta").
    static std::string shortVersionString();
    // "FLSCMHash": the source-control hash of the build; nothing when the build had none.
    static std::optional<std::string> scmHash();
};

}  // namespace flmachelpers
