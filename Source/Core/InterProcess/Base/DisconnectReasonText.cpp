#include "Core/InterProcess/Base/DisconnectReasonText.h"

#include <array>

namespace flinterprocessbase {

std::wstring DisconnectReasonText(uint32_t reason) {
    static constexpr std::array<const wchar_t*, 13> Names = {L"Invalid",
                                                             L"UserEnd",
                                                             L"Logoff",
                                                             L"SystemShutdown",
                                                             L"TerminatedByNetwork",
                                                             L"ConnectionClosed",
                                                             L"ReadFailed",
                                                             L"ExternalAPITooOld",
                                                             L"IncompatibleVersion",
                                                             L"ExternalAPITooNew",
                                                             L"Maintenance",
                                                             L"AuthentificationFailed",
                                                             L"OtherGUIProcessRunning"};
    return reason < Names.size() ? std::wstring(Names[reason]) : std::wstring();
}

}  // namespace flinterprocessbase
