#pragma once

#include <memory>

#include "Core/Settings/MID/MACAddressSelection.h"

namespace flsettings {
class ISettings;
}

namespace flnetwork {

// Chooses the machine's hardware address for every MID version: the platform's primary interface address,
// else the last address used ("LastMACUsed"), else the zero address. A found address is stored back as the
// last one used.
class MACAddressSelectionOSX : public flmid::MACAddressSelection {
public:
    static constexpr int32_t HighestVersion = 2;

    // Runs Init. The settings hold "LastMACUsed"; without them no address is read or stored.
    explicit MACAddressSelectionOSX(std::shared_ptr<flsettings::ISettings> settings);

    virtual void Init();

private:
    Address GetMACAddressFromSystem() const;

    std::shared_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flnetwork
