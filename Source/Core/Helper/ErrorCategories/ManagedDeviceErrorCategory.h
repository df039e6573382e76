#pragma once

#include <boost/system/error_code.hpp>
#include <string>
#include <string_view>

namespace flhelper::DeviceManagement {

// The category's name. Error codes that travel between processes as (category name, value) are rebuilt by
// comparing the received name with it and taking GetErrorCategory().
inline constexpr std::string_view kErrorCategoryName = "ManagedDevice";

// The error category in which the managed-device interface reports the results of its requests. Only the
// name and the messages are its own; the other operations are the library's, so every value but 0 fails.
class ErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The message of a known status value; "unknown error " and the value in decimal for any other.
    std::string message(int value) const override;
};

// The one process-wide instance. It is created on first use and never destroyed, so error codes that refer
// to it stay valid while the process ends.
const ErrorCategory& GetErrorCategory() noexcept;

// An error code of the value in this category; it counts as failed exactly when the value is not 0.
boost::system::error_code MakeErrorCode(int value) noexcept;

}  // namespace flhelper::DeviceManagement
