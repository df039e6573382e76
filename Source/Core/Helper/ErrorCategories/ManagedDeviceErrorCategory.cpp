#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"

#include <array>

namespace flhelper::DeviceManagement {
namespace {

// Indexed by value; an empty entry is a value without a message of its own.
constexpr std::array<std::string_view, 21> kMessages = {
    "Success",
    "DatabaseError",
    "Request data was invalid",
    "Permission denied",
    "Invalid parameter",
    "Request conflicted with existing data",
    "custom error",
    "Internal server error",
    "Invalid response",
    "",
    "Wrong Password",
    "Already Managed Device",
    "Bruteforce Protection",
    "",
    "Authentication failed",
    "Unhandled",
    "IPC not available",
    "",
    "Not Connected",
    "ZuveRazozu not activated",
    "IoT endpoints maximum number reached",
};

}  // namespace

const char* ErrorCategory::name() const noexcept { return kErrorCategoryName.data(); }

std::string ErrorCategory::message(int value) const {
    if (value >= 0 && static_cast<size_t>(value) < kMessages.size()) {
        const std::string_view text = kMessages[static_cast<size_t>(value)];
        if (!text.empty()) return std::string(text);
    }
    return "unknown error " + std::to_string(value);
}

const ErrorCategory& GetErrorCategory() noexcept {
    // Deliberately never destroyed: error codes held by objects that outlive static destruction must still
    // find their category.
    static const ErrorCategory* const instance = new ErrorCategory();
    return *instance;
}

boost::system::error_code MakeErrorCode(int value) noexcept {
    return boost::system::error_code(value, GetErrorCategory());
}

}  // namespace flhelper::DeviceManagement
