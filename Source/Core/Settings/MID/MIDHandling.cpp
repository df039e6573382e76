#include "Core/Settings/MID/MIDHandling.h"

#include <utility>

namespace flmid {

MIDHandling::MIDHandling(std::shared_ptr<MACAddressSelection> addressSelection,
                         std::shared_ptr<MIDSystemInformationOSX> systemInformation)
    : m_addressSelection(std::move(addressSelection)), m_systemInformation(std::move(systemInformation)) {}

std::wstring MIDHandling::GetSerialNumber() const {
    return m_systemInformation ? m_systemInformation->GetSerialNumber()
                               : std::wstring(MIDSystemInformationOSX::MissingSerialNumber);
}

}  // namespace flmid
