#pragma once

#include <boost/system/error_code.hpp>
#include <cstdint>
#include <string>

namespace flencrypt {

// The numbered failures of the cryptography layer: the values of the "Crypto" error category.
enum class CryptoError : int32_t {
    UnknownError = 0,
    KeyNotFound = 1,
    InvalidCipherText = 2,
    InvalidKey = 3,
    DataKeyUsedForImportExport = 4,
    WrappingKeyUsed = 5,
    InternalError = 6,
    InvalidOperation = 7,
    InvalidSize = 8,
    UnknownKey = 9,
    NotAMasterKey = 10,
    VerificationError = 11,
    EmptyPassword = 12,
    SignError = 13,
    FormatError = 14,
    EntropyError = 15,
};

// The "Crypto" error category. Default condition, equivalence and failure test are the library's, so every
// value but 0 counts as a failure.
class CryptoErrorCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    // The message of a value 0 to 15; "unknown error " and the value in decimal for any other.
    std::string message(int value) const override;
};

// The one instance of the category. It is created on first use and never destroyed, so error codes that
// refer to it stay valid while the process ends.
const CryptoErrorCategory& GetCryptoErrorCategory() noexcept;

// An error code of the "Crypto" category with the value.
boost::system::error_code MakeCryptoErrorCode(CryptoError value) noexcept;

}  // namespace flencrypt
