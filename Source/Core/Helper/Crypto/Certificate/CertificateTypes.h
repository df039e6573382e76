#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Crypto/Certificate/EnumFlags.h"

namespace flencrypt {

// The kind of a certificate (u32 of parameter 3).
enum class CertificateType : uint32_t {
    CERT_INVALID = 0,
    CERT_CA = 1,
    CERT_MACHINE = 2,
    CERT_ACCOUNT = 3,
};

// "CERT_INVALID", "CERT_CA", "CERT_MACHINE", "CERT_ACCOUNT"; any other value as its decimal number.
std::wstring CertificateTypeName(CertificateType type);

// The flags of a certificate (bit numbers of parameter 11).
enum class CertificateFlag : uint8_t {
    AuthenticatedDeviceID = 0,
    AuthenticatedProvider = 1,
};

// "AuthenticatedDeviceID", "AuthenticatedProvider"; any other value as its decimal number.
std::wstring CertificateFlagName(CertificateFlag flag);

using CertificateFlags = EnumFlags<CertificateFlag, CertificateFlag::AuthenticatedProvider>;

// The names of the set flags joined by ", ", or "no flag set".
std::wstring CertificateFlagsToString(CertificateFlags flags);

}  // namespace flencrypt
