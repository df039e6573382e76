#include "Core/Settings/MID/MIDHandlingV2OSX.h"

#include <utility>

namespace flnetwork {

MIDHandlingV2OSX::MIDHandlingV2OSX(std::shared_ptr<flmid::MACAddressSelection> addressSelection,
                                   std::shared_ptr<flmid::MIDSystemInformationOSX> systemInformation,
                                   flmid::MIDBranding branding)
    : flmid::MIDPrefixTransformer(std::make_shared<MIDHandlingV1OSX>(
          std::move(addressSelection), std::move(systemInformation), std::move(branding))) {}

}  // namespace flnetwork
