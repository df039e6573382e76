#include "Core/Backend/Account/IsBuddyLoginActive.h"

#include <cstdint>
#include <memory>

#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"

bool IsBuddyLoginActive() {
    if (flversion::IsNoInstallEdition()) return false;
    const std::shared_ptr<flsettings::ISettings> settings = flshared::SettingsHolder::Get();
    if (!settings) return false;
    const auto flags = static_cast<uint32_t>(settings->GetInt(flaccount::BuddyLoginFlags));
    return (flags & 0x07u) != 0 && (flags & 0x38u) == 0;
}
