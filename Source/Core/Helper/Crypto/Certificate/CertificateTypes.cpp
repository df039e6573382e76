#include "Core/Helper/Crypto/Certificate/CertificateTypes.h"

namespace flencrypt {

std::wstring CertificateTypeName(CertificateType type) {
    switch (type) {
        case CertificateType::CERT_INVALID:
            return L"CERT_INVALID";
        case CertificateType::CERT_CA:
            return L"CERT_CA";
        case CertificateType::CERT_MACHINE:
            return L"CERT_MACHINE";
        case CertificateType::CERT_ACCOUNT:
            return L"CERT_ACCOUNT";
    }
    return std::to_wstring(static_cast<uint32_t>(type));
}

std::wstring CertificateFlagName(CertificateFlag flag) {
    switch (flag) {
        case CertificateFlag::AuthenticatedDeviceID:
            return L"AuthenticatedDeviceID";
        case CertificateFlag::AuthenticatedProvider:
            return L"AuthenticatedProvider";
    }
    return std::to_wstring(static_cast<unsigned>(flag));
}

std::wstring CertificateFlagsToString(CertificateFlags flags) {
    if (flags.IsEmpty()) return L"no flag set";
    std::wstring text;
    for (uint64_t value = 0; value < CertificateFlags::ValueCount; ++value) {
        const auto flag = static_cast<CertificateFlag>(value);
        if (!flags.Has(flag)) continue;
        if (!text.empty()) text += L", ";
        text += CertificateFlagName(flag);
    }
    return text;
}

}  // namespace flencrypt
