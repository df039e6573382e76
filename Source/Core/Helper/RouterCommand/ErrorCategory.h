#pragma once

#include <boost/system/error_code.hpp>
#include <string>

#include "Core/Helper/RouterCommand/AckResult.h"

namespace flrcmd {

// The category's name: what identifies it when an error code arrives from another process as a (category
// name, value) pair.
inline constexpr const char* kErrorCategoryName = "RCommand";

// The values of the "RCommand" error category, in which the outcome of a router command (and of the retry
// framework's own failures) reaches the sender.
enum class RCommandError : int {
    Success = 0,
    Timeout = 1,
    NoRoute = 2,
    Cancel = 3,
    NotHandled = 4,
    UnknownError = 5,
    NoKeepalive = 6,
};

// The "RCommand" error category. Every value but 0 counts as a failure.
class ErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The message of a value 0 to 6; "Unknown error " and the value in signed decimal for any other.
    std::string message(int value) const override;
};

// The one instance of the category. It is never destroyed, so error codes held by objects that outlive
// static destruction still find it.
const ErrorCategory& GetRCommandErrorCategory() noexcept;

// An error code of the value in the "RCommand" category.
boost::system::error_code MakeRCommandErrorCode(int value) noexcept;
boost::system::error_code MakeRCommandErrorCode(RCommandError value) noexcept;

// The error code of an acknowledgement result: 1 Success, 2 Timeout, 3 No route, 4 Cancel, 5 and 7 Unknown
// error, 6 Command not handled by receiver, 8 No Keepalive; every other result Unknown error.
boost::system::error_code RCommandResultToErrorCode(AckResult result) noexcept;

}  // namespace flrcmd
