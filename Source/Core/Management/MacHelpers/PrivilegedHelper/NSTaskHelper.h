#pragma once

#include "Core/Management/MacHelpers/PrivilegedHelper/BlessedHelper.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"

namespace flmachelpers {

// Starts the product's helper: as an ordinary child process with the request's command line, or privileged
// through the installed helper (BlessedHelper).
class NSTaskHelper {
public:
    // Starts the helper executable of the application bundle (the branding's helper path) with
    // argumentsAsArray, without waiting. NO, with "Helper not found on Path: <path>", when it is missing.
    static bool launchHelperWithArguments(const HelperArguments& arguments);

    // Runs the request on a new BlessedHelper; the result is the helper's.
    static bool launchPrivilegedHelperWithArguments(const HelperArguments& arguments,
                                                    const BlessedHelper::Handler& successHandler);
    static bool launchPrivilegedHelperWithArguments(const HelperArguments& arguments,
                                                    const BlessedHelper::Handler& successHandler,
                                                    const BlessedHelper::Handler& errorHandler);
};

}  // namespace flmachelpers
