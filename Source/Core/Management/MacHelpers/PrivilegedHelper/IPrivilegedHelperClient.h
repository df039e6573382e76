#pragma once

#include <optional>
#include <string>

#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"

namespace flmachelpers {

// The installed privileged helper as the application reaches it: the four methods of the helper's root
// object. Each call blocks until the helper answered. A call whose exchange fails (the helper went away,
// answered something malformed) reads as no answer: no version, an update needed, a request not carried
// out.
class IPrivilegedHelperClient {
public:
    virtual ~IPrivilegedHelperClient() = default;

    // The installed helper's version text; empty without an answer.
    virtual std::optional<std::string> version() = 0;
    // Whether the installed helper must be replaced for the application bundle at this URL.
    virtual bool needsUpdate(const std::string& bundleUrl, const std::string& helperName) = 0;
    // Carries the request out; true when the helper reports success.
    virtual bool runWithArguments(const HelperArguments& arguments, const std::string& helperName) = 0;
    // Tells the helper to end after this request.
    virtual void terminate() = 0;
};

}  // namespace flmachelpers
