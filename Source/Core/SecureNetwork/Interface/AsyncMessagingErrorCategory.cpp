#include "Core/SecureNetwork/Interface/AsyncMessagingErrorCategory.h"

namespace flsecurenetwork {

const char* AsyncMessagingErrorCategory::name() const noexcept { return "AsyncMessaging"; }

std::string AsyncMessagingErrorCategory::message(int value) const {
    switch (static_cast<AsyncMessagingError>(value)) {
        case AsyncMessagingError::WrongData:
            return "WrongData";
        case AsyncMessagingError::InvalidParameters:
            return "Invalid parameters";
    }
    return "unknown error";
}

const boost::system::error_category& GetAsyncMessagingErrorCategory() noexcept {
    static const auto* const instance = new AsyncMessagingErrorCategory();
    return *instance;
}

}  // namespace flsecurenetwork
