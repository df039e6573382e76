#pragma once

#include <string>

namespace flhelper {

// Installation facts recorded on the main bundle.
class BundleCustomConfiguration {
public:
    // Whether the bundle was installed silently: the truth value of the bundle folder's extended attribute
    // named by SilentInstallerAttributeName(); no attribute means false.
    static bool isSilentInstallation();

    // The vendor prefix followed by the product name as written (capitalised) and "SilentInstaller".
    static std::string SilentInstallerAttributeName();

    // The truth value of a text as the platform's string class reads it: leading blanks are skipped; "Y",
    // "y", "T" or "t" is true; otherwise an optional sign and leading zeros are skipped and a digit 1 to 9
    // is true; anything else is false. Trailing characters do not matter.
    static bool BoolValue(const std::string& text);
};

}  // namespace flhelper
