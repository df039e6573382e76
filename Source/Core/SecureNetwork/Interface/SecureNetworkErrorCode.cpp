#include "Core/SecureNetwork/Interface/SecureNetworkErrorCode.h"

namespace flsecurenetwork {
namespace SecureNetworkErrorCode {

const char* ErrorCategory::name() const noexcept { return "SecureNetwork"; }

std::string ErrorCategory::message(int value) const {
    switch (value) {
        case Success:
            return "Success";
        case WrongData:
            return "Wrong data";
        case InvalidParameters:
            return "Invalid parameters";
        case CouldNotConnect:
            return "Could not connect";
        case InvalidResponse:
            return "Invalid response";
        case ConnectionError:
            return "Connection error";
        case ConnectionReset:
            return "Connection reset";
        case ConnectionNotFound:
            return "Connection not found";
        case Timeout:
            return "Timeout";
        case AuthenticationFailed:
            return "Authentication failed";
        case ProviderError:
            return "Provider error";
        case InternalError:
            return "Internal error";
        case Shutdown:
            return "Shutdown";
        case RevokedCertificate:
            return "Revoked certificate";
        case UnknownCertificate:
            // The peers' texts are kept letter for letter.
            return "Unkown certificate";
        case CertificateExpired:
            return "Certificate expired";
        case CAMismatch:
            return "CA mismatch";
        case InvalidRequest:
            return "Invalid request";
        default:
            return "unknown error " + std::to_string(value);
    }
}

boost::system::error_code make_error_code(SecureNetworkError value) noexcept {
    return boost::system::error_code(static_cast<int>(value), GetSecureNetworkErrorCategory());
}

}  // namespace SecureNetworkErrorCode

const boost::system::error_category& GetSecureNetworkErrorCategory() noexcept {
    static const SecureNetworkErrorCode::ErrorCategory instance;
    return instance;
}

boost::system::error_code MakeSecureNetworkErrorCode(int value) noexcept {
    return boost::system::error_code(value, GetSecureNetworkErrorCategory());
}

}  // namespace flsecurenetwork
