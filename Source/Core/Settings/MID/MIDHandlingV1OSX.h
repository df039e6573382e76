#pragma once

#include "Core/Settings/MID/MIDHandlingOSX.h"
#include "Core/Settings/MID/MIDHashes.h"

namespace flnetwork {

// Version 1, lower-cased as a whole: "o", the version's address and the serial number each fitted to 12
// characters, "<", the brand part and the product part.
class MIDHandlingV1OSX : public MIDHandlingOSX {
public:
    MIDHandlingV1OSX(std::shared_ptr<flmid::MACAddressSelection> addressSelection,
                     std::shared_ptr<flmid::MIDSystemInformationOSX> systemInformation,
                     flmid::MIDBranding branding = {});

    std::wstring ComposeMacIdentifier() const override;
    int32_t GetMIDHandlingVersion() const override { return 1; }

    // A shorter text padded on the left with "~" to 12 characters; a longer one cut to its first 12.
    static std::wstring FitTo12(const std::wstring& text);

private:
    flmid::MIDBranding m_branding;
};

}  // namespace flnetwork
