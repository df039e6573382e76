#include "Core/Helper/RouterCommand/ErrorCategory.h"

#include <array>

namespace flrcmd {
namespace {

constexpr std::array<const char*, 7> kMessages = {
    "Success",       "Timeout",      "No route", "Cancel", "Command not handled by receiver",
    "Unknown error", "No Keepalive",
};

RCommandError ErrorOfResult(AckResult result) noexcept {
    switch (result) {
        case AckResult::Success:
            return RCommandError::Success;
        case AckResult::Timeout:
            return RCommandError::Timeout;
        case AckResult::NoRoute:
            return RCommandError::NoRoute;
        case AckResult::Cancel:
            return RCommandError::Cancel;
        case AckResult::NotHandled:
            return RCommandError::NotHandled;
        case AckResult::NoKeepalive:
            return RCommandError::NoKeepalive;
        case AckResult::UnknownError:
        case AckResult::Error:
            break;
    }
    // Results a peer sends outside the defined range are unknown errors too.
    return RCommandError::UnknownError;
}

}  // namespace

const char* ErrorCategory::name() const noexcept { return kErrorCategoryName; }

std::string ErrorCategory::message(int value) const {
    if (value >= 0 && static_cast<size_t>(value) < kMessages.size())
        return kMessages[static_cast<size_t>(value)];
    return "Unknown error " + std::to_string(value);
}

const ErrorCategory& GetRCommandErrorCategory() noexcept {
    static const ErrorCategory* const instance = new ErrorCategory();
    return *instance;
}

boost::system::error_code MakeRCommandErrorCode(int value) noexcept {
    return boost::system::error_code(value, GetRCommandErrorCategory());
}

boost::system::error_code MakeRCommandErrorCode(RCommandError value) noexcept {
    return MakeRCommandErrorCode(static_cast<int>(value));
}

boost::system::error_code RCommandResultToErrorCode(AckResult result) noexcept {
    return MakeRCommandErrorCode(ErrorOfResult(result));
}

}  // namespace flrcmd
