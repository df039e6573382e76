#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/Settings/MockSettings.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Core/Settings/Storage/IStorage.h"
#include "Support/CoreRuntime.h"

namespace {

using flinterprocessbase::IpcSettings;
using ::testing::Return;

class IpcSettingsTest : public fltest::CoreRuntime {
protected:
    // Writes (or, with nullopt, removes) an integer of the machine-wide preferences.
    static void StoreMachineInt(const std::wstring& key, std::optional<int32_t> value) {
        auto machine = flhelper::CreatePlistStorage(flsettings::StorageKindMachine, true);
        ASSERT_NE(machine, nullptr);
        if (value) {
            ASSERT_TRUE(machine->WriteValue(key, *value, 0));
        } else {
            ASSERT_TRUE(machine->RemoveValue(key));
        }
        machine->Close();
    }

    static IpcSettings Created(int32_t servicePort, bool sharedMemory) {
        ::testing::NiceMock<fltest::MockSettings> settings;
        ON_CALL(settings, GetInt(std::wstring(L"IPC_Port_Service"))).WillByDefault(Return(servicePort));
        ON_CALL(settings, GetBool(std::wstring(L"SharedMemoryIPC"))).WillByDefault(Return(sharedMemory));
        ON_CALL(settings, GetBool(std::wstring(L"SharedMemoryIPCFallback")))
            .WillByDefault(Return(sharedMemory));
        return IpcSettings::FromSettings(settings, 0);
    }
};

TEST_F(IpcSettingsTest, FromSettingsKeepsWhatWasRead) {
    ::testing::NiceMock<fltest::MockSettings> settings;
    ON_CALL(settings, GetInt(std::wstring(L"IPC_Port_Service"))).WillByDefault(Return(6039));
    ON_CALL(settings, GetBool(std::wstring(L"SharedMemoryIPC"))).WillByDefault(Return(true));
    ON_CALL(settings, GetBool(std::wstring(L"SharedMemoryIPCFallback"))).WillByDefault(Return(false));
    const IpcSettings made = IpcSettings::FromSettings(settings, 7);
    EXPECT_EQ(made.port, 6039);
    EXPECT_TRUE(made.sharedMemory);
    EXPECT_FALSE(made.sharedMemoryFallback);
    EXPECT_EQ(made.value, 7);
}

// The machine-wide "IPC_Port_InUse" wins over "IPC_Port_Service", which wins over the port read at creation.
TEST_F(IpcSettingsTest, GetPortReadsTheMachineWidePreferencesFirst) {
    struct Case {
        const char* name;
        std::optional<int32_t> inUse;
        std::optional<int32_t> service;
        uint16_t expected;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, std::nullopt, 6039},
        {"service port", std::nullopt, 7000, 7000},
        {"port in use first", 7100, 7000, 7100},
        {"in use alone", 7200, std::nullopt, 7200},
        {"truncated to 16 bits", std::nullopt, 70000, 4464},
    };
    const IpcSettings settings = Created(6039, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreMachineInt(IpcSettings::PortInUseKey, c.inUse);
        StoreMachineInt(L"IPC_Port_Service", c.service);
        EXPECT_EQ(settings.GetPort(), c.expected);
    }
}

TEST_F(IpcSettingsTest, GetPortSeesAValueChangedBetweenCalls) {
    const IpcSettings settings = Created(6039, false);
    StoreMachineInt(IpcSettings::PortInUseKey, 7100);
    EXPECT_EQ(settings.GetPort(), 7100);
    StoreMachineInt(IpcSettings::PortInUseKey, 7101);
    EXPECT_EQ(settings.GetPort(), 7101);
    StoreMachineInt(IpcSettings::PortInUseKey, std::nullopt);
    EXPECT_EQ(settings.GetPort(), 6039);
}

TEST_F(IpcSettingsTest, NoSharedMemoryChannelWhateverTheSettingsSay) {
    const IpcSettings settings = Created(6039, true);
    EXPECT_TRUE(settings.sharedMemory);
    EXPECT_TRUE(settings.sharedMemoryFallback);
    EXPECT_FALSE(settings.UseSharedMemoryIPC());
    EXPECT_FALSE(settings.UseSharedMemoryIPCFallback());
}

}  // namespace
