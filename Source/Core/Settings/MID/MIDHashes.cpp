#include "Core/Settings/MID/MIDHashes.h"

#include "Core/Helper/Branding/BrandingData.h"
#include "Core/Helper/Crypto/Hash/CryptoHashMD5.h"
#include "Core/Helper/Std/NumberConversion.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"

namespace {

constexpr wchar_t MeetingBrandProductName[] = L"Gathra";

std::wstring EditionProductName() {
    return flversion::IsGathraEdition() ? std::wstring(MeetingBrandProductName)
                                        : flbranding::GetBrandProductName();
}

std::wstring Md5Hex(const std::wstring& text) {
    // MD5 only keeps the identifier's established form; it protects nothing.
    flencrypt::broken::CryptoHashMD5 hash;
    hash.UpdateString(flstd::WideToUtf8(text));
    const flstd::ByteArrayWrapper digest = hash.Final();
    std::wstring hex;
    hex.reserve(digest.GetLength() * 2);
    for (uint64_t i = 0; i < digest.GetLength(); ++i) flstd::AppendHexByte(hex, digest.GetData()[i]);
    return hex;
}

}  // namespace

std::wstring GetMIDBrandHash(const flmid::MIDBranding& branding) {
    if (!flversion::IsGathraEdition() && !branding.useBrandName) return std::wstring(32, L'~');
    return Md5Hex(branding.productName.empty() ? EditionProductName() : branding.productName);
}

std::wstring GetMIDProductHash() { return Md5Hex(EditionProductName()); }
