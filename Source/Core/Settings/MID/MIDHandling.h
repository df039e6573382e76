#pragma once

#include <memory>

#include "Core/Settings/MID/IMIDHandling.h"
#include "Core/Settings/MID/MACAddressSelection.h"
#include "Core/Settings/MID/MIDSystemInformationOSX.h"

namespace flmid {

// Base of the platform handlings: the hardware-address selection and the system information they compose
// their identifiers from. Either may be empty.
class MIDHandling : public IMIDHandling {
public:
    MIDHandling(std::shared_ptr<MACAddressSelection> addressSelection,
                std::shared_ptr<MIDSystemInformationOSX> systemInformation);

protected:
    const std::shared_ptr<MACAddressSelection>& GetMACAddressSelection() const { return m_addressSelection; }
    // The serial number; MissingSerialNumber without system information.
    std::wstring GetSerialNumber() const;

private:
    std::shared_ptr<MACAddressSelection> m_addressSelection;
    std::shared_ptr<MIDSystemInformationOSX> m_systemInformation;
};

}  // namespace flmid
