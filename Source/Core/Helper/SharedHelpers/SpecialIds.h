#pragma once

#include <ostream>

#include "Core/Helper/Participant/CorvaneID.h"

namespace flhelper {

// The id under which a participant that joined from a web browser is known.
inline constexpr CorvaneID WebBrowserParticipantId{777};
// The pseudo id of a direct LAN connection, used where no partner id exists.
inline constexpr CorvaneID LanPseudoId{77};

// The id is the web-browser participant's id (777).
bool IsSpecialParticipantId777(CorvaneID id);
// The id is the LAN pseudo id (77).
bool IsLanPseudoId(CorvaneID id);
// Stores the LAN pseudo id in `id`.
void SetLanPseudoId(CorvaneID& id);

// Writes the id's number in decimal.
void WriteIdNumber(std::ostream& stream, CorvaneID id);

}  // namespace flhelper
