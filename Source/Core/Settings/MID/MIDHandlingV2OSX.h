#pragma once

#include <memory>

#include "Core/Settings/MID/MIDHandlingV1OSX.h"
#include "Core/Settings/MID/MIDPrefixTransformer.h"

namespace flnetwork {

// Version 2: "applemacos02" followed by the version-1 text without its first character.
class MIDHandlingV2OSX : public flmid::MIDPrefixTransformer {
public:
    MIDHandlingV2OSX(std::shared_ptr<flmid::MACAddressSelection> addressSelection,
                     std::shared_ptr<flmid::MIDSystemInformationOSX> systemInformation,
                     flmid::MIDBranding branding = {});

    int32_t GetMIDHandlingVersion() const override { return 2; }
    std::pair<std::size_t, std::wstring> GetPrefix() const override { return {1, L"applemacos02"}; }
};

}  // namespace flnetwork
