#include "Core/Settings/MID/MIDHandlingV1OSX.h"

#include <cwctype>
#include <utility>

namespace flnetwork {

MIDHandlingV1OSX::MIDHandlingV1OSX(std::shared_ptr<flmid::MACAddressSelection> addressSelection,
                                   std::shared_ptr<flmid::MIDSystemInformationOSX> systemInformation,
                                   flmid::MIDBranding branding)
    : MIDHandlingOSX(std::move(addressSelection), std::move(systemInformation)),
      m_branding(std::move(branding)) {}

std::wstring MIDHandlingV1OSX::FitTo12(const std::wstring& text) {
    constexpr std::size_t Width = 12;
    if (text.size() >= Width) return text.substr(0, Width);
    return std::wstring(Width - text.size(), L'~') + text;
}

std::wstring MIDHandlingV1OSX::ComposeMacIdentifier() const {
    std::wstring text = L"o" + FitTo12(GetAddressText()) + FitTo12(GetSerialNumber()) + L"<" +
                        GetMIDBrandHash(m_branding) + GetMIDProductHash();
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

}  // namespace flnetwork
