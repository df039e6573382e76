#include "Core/Management/ClientBase/FeatureFlags.h"

#include "Core/Helper/Features/SupportedFeatures.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flclientbase {
namespace {

constexpr uint32_t kChatToThisMachine = 0x40;
constexpr uint32_t kHideOnlineState = 0x100000;
constexpr uint32_t kManagedDevice = 0x2000000;
constexpr uint32_t kIsManagedDevice = 0x8000000;

constexpr uint32_t kEditionFeature26Bits = 0x2 | 0x10000;
constexpr uint32_t kEditionFeature23Bit = 0x80;
constexpr uint32_t kEditionFeature24Bit = 0x4000;

}  // namespace

uint32_t ComputeSupportedFeatureFlags(const flsettings::ISettings& clientSettings) {
    const uint32_t start = flhelper::GetSupportedFeatures1();
    uint32_t flags = start;
    if (clientSettings.GetBool(L"HideOnlineStateOfFL")) flags |= kHideOnlineState;
    if (!clientSettings.GetBool(L"ChatToThisMachine")) flags &= ~kChatToThisMachine;
    if ((start & kManagedDevice) != 0 && clientSettings.GetBool(L"IsManagedDevice"))
        flags |= kIsManagedDevice;
    return flags;
}

bool IsEditionFeatureAllowed23(bool allow) { return allow && flversion::EditionRule23(); }
bool IsEditionFeatureAllowed24(bool allow) { return allow && flversion::EditionRule24(); }
bool IsEditionFeatureAllowed26(bool allow) { return allow && flversion::EditionRule26(); }

uint32_t ComputeEditionFeatureFlags(bool allow) {
    uint32_t flags = flhelper::GetSupportedFeatures2();
    if (!IsEditionFeatureAllowed26(allow)) flags &= ~kEditionFeature26Bits;
    if (!IsEditionFeatureAllowed23(allow)) flags &= ~kEditionFeature23Bit;
    if (!IsEditionFeatureAllowed24(allow)) flags &= ~kEditionFeature24Bit;
    return flags;
}

}  // namespace flclientbase
