#pragma once

#include <string>

// The brand and product parts of the version-1 identifier: 32 characters each.

namespace flmid {

// Whether the identifier carries a brand, and the brand's product name.
struct MIDBranding {
    // The branding asks for its name in the identifier.
    bool useBrandName = false;
    // The branding's product name; empty means the edition's product name.
    std::wstring productName;
};

}  // namespace flmid

// The lower-case hexadecimal MD5 of the branding's product name (UTF-8) in the meeting-brand edition or when
// the branding asks for it; otherwise 32 "~" characters.
std::wstring GetMIDBrandHash(const flmid::MIDBranding& branding = {});
// The lower-case hexadecimal MD5 of the product name (UTF-8): "Ferrolink", or "Gathra" in the meeting-brand
// edition.
std::wstring GetMIDProductHash();
