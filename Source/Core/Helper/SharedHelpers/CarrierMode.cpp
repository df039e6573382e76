#include "Core/Helper/SharedHelpers/CarrierMode.h"

namespace flhelper {

std::wstring CarrierModeToString(int32_t carrierMode) {
    switch (carrierMode) {
        case 0:
            return L"None";
        case 1:
            return L"Router";
        case 2:
            return L"UdpToPartner";
        case 3:
            return L"UdpToRouter";
        case 1000:
            return L"PrimaryCarrier";
        case 1001:
            return L"PassiveCarrier";
        case 1002:
            return L"Transitioning";
        case 1003:
            return L"BestCarrier";
        case 1004:
            return L"PreferLossy";
        default:
            return L"???";
    }
}

}  // namespace flhelper
