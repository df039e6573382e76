#include "Core/Settings/MID/MIDHandlingOSX.h"

namespace flnetwork {

std::wstring MIDHandlingOSX::GetAddressText() const {
    const auto& selection = GetMACAddressSelection();
    if (!selection) return {};
    return flmid::MACAddressSelection::FormatForIdentifier(selection->GetMACAddress(GetMIDHandlingVersion()));
}

std::wstring MIDHandlingOSX::ComposeMacIdentifier() const {
    return L"0x" + GetAddressText() + L"_" + GetSerialNumber() + L"_MacVersion";
}

}  // namespace flnetwork
