#pragma once

#include "Core/Settings/MID/MIDHandling.h"

namespace flnetwork {

// Version 0: "0x", the version's address in lower-case hexadecimal, "_", the serial number, "_MacVersion".
class MIDHandlingOSX : public flmid::MIDHandling {
public:
    using flmid::MIDHandling::MIDHandling;

    std::wstring ComposeMacIdentifier() const override;
    int32_t GetMIDHandlingVersion() const override { return 0; }

protected:
    // The address of the handling's version as twelve lower-case digits (twelve "0" when none is stored);
    // empty without an address selection.
    std::wstring GetAddressText() const;
};

}  // namespace flnetwork
