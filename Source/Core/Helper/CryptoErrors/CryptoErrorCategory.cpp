#include "Core/Helper/CryptoErrors/CryptoErrorCategory.h"

#include <array>

namespace flencrypt {
namespace {

constexpr std::array<const char*, 16> kMessages = {
    "Unknown error in Crypto",
    "Key not found",
    "Invalid cipher text",
    "Invalid key",
    "Data key used for import/export",
    "Wrapping key used",
    "Internal error in Crypto",
    "Invalid operation in Crypto",
    "Invalid size in Crypto",
    "Unknown key",
    "Not a Master key",
    "Verification error",
    "Empty password",
    "Sign error",
    "Format error",
    "Entropy error",
};

}  // namespace

const char* CryptoErrorCategory::name() const noexcept { return "Crypto"; }

std::string CryptoErrorCategory::message(int value) const {
    if (value >= 0 && static_cast<size_t>(value) < kMessages.size())
        return kMessages[static_cast<size_t>(value)];
    return "unknown error " + std::to_string(value);
}

const CryptoErrorCategory& GetCryptoErrorCategory() noexcept {
    // Deliberately never destroyed: error codes held by objects that outlive static destruction must still
    // find their category.
    static const CryptoErrorCategory* const instance = new CryptoErrorCategory();
    return *instance;
}

boost::system::error_code MakeCryptoErrorCode(CryptoError value) noexcept {
    return boost::system::error_code(static_cast<int>(value), GetCryptoErrorCategory());
}

}  // namespace flencrypt
