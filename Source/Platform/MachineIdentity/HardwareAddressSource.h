#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace flplatform {

// The hardware (MAC) address that stands for the machine: that of the first network interface, in name
// order, that sits on a physical device, is not the loopback and has a non-zero six-byte address. Name
// order keeps the choice the same from run to run.
class HardwareAddressSource {
public:
    using Address = std::array<uint8_t, 6>;

    // The address; none when no interface qualifies or the interface list cannot be read.
    static std::optional<Address> Read();

    // Tests only: reads the interfaces below this folder (laid out as the kernel's network class folder:
    // one folder per interface with an "address" file, a "type" file and, for a physical one, a "device"
    // entry) instead of the kernel's; an empty path restores it.
    static void SetInterfaceFolderForTests(const std::string& path);
};

}  // namespace flplatform
