#include "Core/Settings/Passwords/CheckOptionsPasswordHash.h"

#include <boost/system/error_code.hpp>
#include <optional>

#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flshared {

bool CheckOptionsPasswordHash(const flstd::ByteArrayWrapper& hash, const std::wstring& password) {
    if (hash.IsEmpty()) return password.empty();
    const std::optional<flencrypt::PasswordHashPBKDF2> stored =
        flencrypt::PasswordHashPBKDF2::FromBytes(hash);
    if (!stored) return false;
    boost::system::error_code error;
    std::string utf8 = flstd::WideToUtf8Strict(password, error);
    const bool opens = !error && stored->Verify(utf8);
    flhelper::SecureWipe(utf8);
    return opens;
}

bool CheckOptionsPasswordHash(const flstd::ByteArrayTuple& hash, const std::wstring& password) {
    return CheckOptionsPasswordHash(flstd::ByteArrayWrapper::FromByteArrayTuple(hash), password);
}

}  // namespace flshared
