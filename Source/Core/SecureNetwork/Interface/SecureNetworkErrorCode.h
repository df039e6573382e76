#pragma once

#include <boost/system/error_code.hpp>
#include <string>
#include <type_traits>

namespace flsecurenetwork {
namespace SecureNetworkErrorCode {

// The failure values of the secure channel, reported in the error category "SecureNetwork". The value 10
// is not used.
enum SecureNetworkError : int {
    Success = 0,
    WrongData = 1,
    InvalidParameters = 2,
    CouldNotConnect = 3,
    InvalidResponse = 4,
    ConnectionError = 5,
    ConnectionReset = 6,
    ConnectionNotFound = 7,
    Timeout = 8,
    AuthenticationFailed = 9,
    ProviderError = 11,
    InternalError = 12,
    Shutdown = 13,
    RevokedCertificate = 14,
    UnknownCertificate = 15,
    CertificateExpired = 16,
    CAMismatch = 17,
    InvalidRequest = 18,
};

// The category "SecureNetwork": its name and the values' messages; every value other than 0 is a failure.
// There is one instance, returned by GetSecureNetworkErrorCategory().
class ErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The value's message; "unknown error <value>" for a value without one (10 included).
    std::string message(int value) const override;
};

boost::system::error_code make_error_code(SecureNetworkError value) noexcept;

}  // namespace SecureNetworkErrorCode

const boost::system::error_category& GetSecureNetworkErrorCategory() noexcept;

// A code of the "SecureNetwork" category with the given value (any int, also one without a message).
boost::system::error_code MakeSecureNetworkErrorCode(int value) noexcept;

}  // namespace flsecurenetwork

namespace boost::system {
template <>
struct is_error_code_enum<flsecurenetwork::SecureNetworkErrorCode::SecureNetworkError> : std::true_type {};
}  // namespace boost::system
