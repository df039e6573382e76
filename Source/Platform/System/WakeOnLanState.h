#pragma once

#include <optional>
#include <string>

namespace flplatform {

// Whether a network interface of the machine may wake it, as the kernel's device power data tell.
class WakeOnLanState {
public:
    // "womp 1" when "<root>/class/net/<interface>/device/power/wakeup" reads "enabled" for some interface
    // other than the loopback "lo", "womp 0" when such files exist but none does; nothing when no interface
    // has that file (nothing to ask). The text has the form of the power settings listing.
    static std::optional<std::string> PowerSettingText();

    // Tests only: reads below this folder instead of "/sys"; an empty path restores it.
    static void SetSysfsRootForTests(const std::string& root);
};

}  // namespace flplatform
