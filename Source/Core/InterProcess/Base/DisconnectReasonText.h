#pragma once

#include <cstdint>
#include <string>

namespace flinterprocessbase {

// The name of a disconnect reason as sent in parameter 7 of Control_DisconnectIPC ("ConnectionClosed"
// for 5, ...); empty for 13 and above, which are sent without a name.
std::wstring DisconnectReasonText(uint32_t reason);

}  // namespace flinterprocessbase
