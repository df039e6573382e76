#pragma once

#include <boost/system/error_code.hpp>
#include <string>

namespace flsecurenetwork {

// The failure values of the channel's stackable transports, reported in the category
// "SecureNetworkTransport".
enum class SecureNetworkTransportError : int {
    UnknownError = 1,
    WrongPacketType = 2,
    InvalidData = 3,
    FailedToSend = 4,
};

// The category "SecureNetworkTransport": its name and the values' messages; every value other than 0 is a
// failure. There is one instance, returned by GetSecureNetworkTransportErrorCategory().
class SecureNetworkTransportErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The value's message; "unknown error <value>" for a value without one.
    std::string message(int value) const override;
};

// The one process-wide instance. It is never destroyed, so codes held past static destruction stay valid.
const boost::system::error_category& GetSecureNetworkTransportErrorCategory() noexcept;

// A code of the "SecureNetworkTransport" category with the given value (any int).
boost::system::error_code MakeSecureNetworkTransportErrorCode(int value) noexcept;
boost::system::error_code MakeSecureNetworkTransportErrorCode(SecureNetworkTransportError value) noexcept;

}  // namespace flsecurenetwork
