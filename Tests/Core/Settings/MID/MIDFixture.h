#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Core/Settings/MID/GetMID.h"
#include "Core/Settings/MachineSettings/MachineSettingsFixture.h"
#include "Platform/MachineIdentity/BootId.h"
#include "Platform/MachineIdentity/HardwareAddressSource.h"
#include "Platform/System/PlatformSerialNumber.h"

namespace fltest {

// Machine settings in the test's home, and the machine's inputs (interfaces, serial, boot id) read from
// files the test writes there. Each test starts with no interface, no serial and no boot id.
class MIDFixture : public MachineSettingsFixture {
protected:
    void SetUp() override {
        MachineSettingsFixture::SetUp();
        flmid::ResetMIDForTests();
        std::filesystem::create_directories(InterfaceFolder());
        flplatform::HardwareAddressSource::SetInterfaceFolderForTests(InterfaceFolder());
        flplatform::PlatformSerialNumber::SetSourceFileForTests(Home() + "/serial");
        flplatform::BootId::SetSourceFileForTests(Home() + "/boot_id");
    }
    void TearDown() override {
        flmid::ResetMIDForTests();
        flplatform::HardwareAddressSource::SetInterfaceFolderForTests({});
        flplatform::PlatformSerialNumber::SetSourceFileForTests({});
        flplatform::BootId::SetSourceFileForTests({});
        MachineSettingsFixture::TearDown();
    }

    std::string InterfaceFolder() const { return Home() + "/net"; }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::trunc);
        out << text;
    }

    // An interface as the kernel lists it; a physical one has a "device" entry.
    void AddInterface(const std::string& name, const std::string& address, bool physical,
                      const std::string& type = "1") const {
        const std::filesystem::path folder = std::filesystem::path(InterfaceFolder()) / name;
        Write(folder / "address", address + "\n");
        Write(folder / "type", type + "\n");
        if (physical) std::filesystem::create_directories(folder / "device");
    }

    void SetSerial(const std::string& serial) const { Write(Home() + "/serial", serial + "\n"); }
    void SetBootId(const std::string& id) const { Write(Home() + "/boot_id", id + "\n"); }
};

}  // namespace fltest
