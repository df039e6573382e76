#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace flsettings {
class ISettings;
}

// The client id this installation got from each keep-alive server, and the one that counts now. With a
// custom server configured ("Uses_CustomServer"), each server hands out its own id and the current one is
// the id of the configured gateway ("Gatewayname"); otherwise the last id stored is current for every
// server. Any thread may call: one lock guards the map and the current id together.
namespace flhelper {

// Stores the id for the host of the server address (flhelper::GetHostPart). The current id becomes the
// given one when the host is empty, when "Uses_CustomServer" is false, or when the host equals
// "Gatewayname"; otherwise it stays. The map entry of the host is set in every case. Without a settings
// object "Uses_CustomServer" counts as false.
void SetValueForClientId(const std::shared_ptr<flsettings::ISettings>& settings, int32_t clientId,
                         const std::wstring& serverAddress);

// The current id when the address is empty or "Uses_CustomServer" is false; otherwise the id stored for
// the address's host, 0 when there is none.
int32_t GetValueForClientId(const std::shared_ptr<flsettings::ISettings>& settings,
                            const std::wstring& serverAddress);

// Tests only: forgets every stored id and sets the current id back to 0.
void ResetClientIdStoreForTests();

}  // namespace flhelper
