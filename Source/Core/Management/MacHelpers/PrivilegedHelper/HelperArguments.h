#pragma once

#include <json/value.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArgumentFlags.h"
#include "Core/Management/MacHelpers/PrivilegedHelper/TestMasterConfiguration.h"

namespace flmachelpers {

// The request that tells the product's helper what to do, in two forms: the command line of an ordinary
// child start (argumentsAsArray) and the archive handed to the privileged helper (encode/decode, a JSON
// object). Copies are independent values and keep every property, waitForServiceTermination included;
// the archive never carries waitForServiceTermination (a decoded request has it NO).
class HelperArguments : public HelperArgumentFlags {
public:
    // Archives larger than this are refused unread.
    static constexpr std::size_t kMaxArchiveSize = 256 * 1024;

    // The defaults: the branding's string arguments, the application's path from them (of the host
    // application in a host edition), the branding's process-lock name, every flag NO, no bundle path and
    // no test-infrastructure configuration.
    HelperArguments();

    std::string appPath;
    std::string processLockName;
    std::optional<flhelper::HelperStringArguments> stringArguments;
    std::optional<std::string> bundlePath;
    std::optional<TestMasterConfiguration> testMasterConfig;

    bool isHost() const { return host; }

    // The command line: the fourteen flags as "-Name" followed by "YES" or "NO", then "-AppPath",
    // "-BundlePath" and "-ProcessLockName" each followed by its value in double-quote characters (only when
    // not empty), then "-SetPropertyList" with "YES" or "NO" when updateLaunchPropertyLists is set.
    std::vector<std::string> argumentsAsArray() const;

    // The archive: one JSON object keyed as the properties ("isHost" for host), the string arguments as
    // their own archive object, an unset bundle path or configuration as null.
    Json::Value encodeValue() const;
    std::string encode() const;
    // Reads an archive. Empty (with the reason in `error`) when it is larger than kMaxArchiveSize, no JSON
    // object, holds a property of the wrong kind, or lacks the bundle path, the process-lock name or the
    // string arguments. A missing flag reads NO and a missing application path "".
    static std::optional<HelperArguments> decodeValue(const Json::Value& archive,
                                                      std::string* error = nullptr);
    static std::optional<HelperArguments> decode(const std::string& archive, std::string* error = nullptr);

    HelperArguments copy() const { return *this; }

    bool operator==(const HelperArguments&) const = default;
};

// A request with the defaults and every flag taken from the record.
HelperArguments MakeHelperArguments(const HelperArgumentFlags& flags);

}  // namespace flmachelpers
