#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flplatform {

// One PCI display device of the machine: its title and its four PCI ids.
//
// The kernel lists the PCI devices under "<sysfs>/bus/pci/devices/"; a display device is one whose "class"
// starts with 0x03. The ids come from its "vendor", "device", "subsystem_device" and "revision" files (hex
// texts such as "0x8086"); an id that cannot be read is 0. The kernel gives no model name, so the title is
// empty.
class FLGraphicsAdapter {
public:
    std::string title;
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subsystemId = 0;
    uint32_t revisionId = 0;

    // The display devices in the order of their PCI names; empty when there are none or the device list
    // cannot be read.
    static std::vector<FLGraphicsAdapter> graphicsAdapters();

    // Tests only: reads below this folder instead of "/sys"; an empty path restores it.
    static void SetSysfsRootForTests(const std::string& root);
};

}  // namespace flplatform
