#include "Core/SecureNetwork/Interface/SecureNetworkTransportErrorCategory.h"

namespace flsecurenetwork {

const char* SecureNetworkTransportErrorCategory::name() const noexcept { return "SecureNetworkTransport"; }

std::string SecureNetworkTransportErrorCategory::message(int value) const {
    switch (static_cast<SecureNetworkTransportError>(value)) {
        case SecureNetworkTransportError::UnknownError:
            return "UnknownError in Transport";
        case SecureNetworkTransportError::WrongPacketType:
            return "Wrong Packet Type";
        case SecureNetworkTransportError::InvalidData:
            return "Invalid Data";
        case SecureNetworkTransportError::FailedToSend:
            return "Failed to Send";
    }
    return "unknown error " + std::to_string(value);
}

const boost::system::error_category& GetSecureNetworkTransportErrorCategory() noexcept {
    static const auto* const instance = new SecureNetworkTransportErrorCategory();
    return *instance;
}

boost::system::error_code MakeSecureNetworkTransportErrorCode(int value) noexcept {
    return boost::system::error_code(value, GetSecureNetworkTransportErrorCategory());
}

boost::system::error_code MakeSecureNetworkTransportErrorCode(SecureNetworkTransportError value) noexcept {
    return MakeSecureNetworkTransportErrorCode(static_cast<int>(value));
}

}  // namespace flsecurenetwork
