#include "Core/Settings/MID/CreatePlatformMID.h"

#include <vector>

#include "Core/Settings/MID/MACAddressSelectionOSX.h"
#include "Core/Settings/MID/MID.h"
#include "Core/Settings/MID/MIDHandlingOSX.h"
#include "Core/Settings/MID/MIDHandlingV1OSX.h"
#include "Core/Settings/MID/MIDHandlingV2OSX.h"
#include "Core/Settings/MID/MIDSystemInformationOSX.h"
#include "Core/Settings/MID/RebootHash.h"

namespace flmid {

std::shared_ptr<IMID> CreatePlatformMID(std::shared_ptr<flsettings::ISettings> settings,
                                        const MIDBranding& branding) {
    auto selection = std::make_shared<flnetwork::MACAddressSelectionOSX>(settings);
    auto information = std::make_shared<MIDSystemInformationOSX>();
    auto rebootHash = std::make_shared<RebootHash>();
    // No builds here need the manufacturer-compatible variant, so version 0 is the plain handling.
    const std::vector<std::shared_ptr<IMIDHandling>> handlings = {
        std::make_shared<flnetwork::MIDHandlingOSX>(selection, information),
        std::make_shared<flnetwork::MIDHandlingV1OSX>(selection, information, branding),
        std::make_shared<flnetwork::MIDHandlingV2OSX>(selection, information, branding),
    };
    return std::make_shared<MID>(std::move(settings), handlings, std::move(rebootHash));
}

}  // namespace flmid
