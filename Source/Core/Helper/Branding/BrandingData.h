#pragma once

#include <string>

namespace flbranding {

// The maker's reverse-domain prefix of every preference domain, launchd label and bundle-style identifier
// of the product. Used unchanged everywhere.
inline constexpr wchar_t kVendorPrefix[] = L"org.example.";

// The user-agent text of every HTTP request the process sends.
inline constexpr char kHttpUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Corvane)";
const std::string& GetHttpUserAgent();

// The product name: "Ferrolink".
const std::wstring& GetBrandProductName();
// The product name in UTF-8.
const std::string& GetBrandProductNameUtf8();
// The name the user interface shows: the product name.
const std::wstring& GetBrandGuiName();
// The second display name: the GUI name.
const std::wstring& GetBrandSecondDisplayName();
// The product's major version as text: "15".
const std::wstring& GetBrandMajorVersion();
// Whether this is a branded build: false.
bool GetBrandFlag();

}  // namespace flbranding
