#include "Core/Helper/SharedHelpers/SpecialIds.h"

namespace flhelper {

bool IsSpecialParticipantId777(CorvaneID id) { return id == WebBrowserParticipantId; }

bool IsLanPseudoId(CorvaneID id) { return id == LanPseudoId; }

void SetLanPseudoId(CorvaneID& id) { id = LanPseudoId; }

void WriteIdNumber(std::ostream& stream, CorvaneID id) {
    // The stream's own number format (a hex or showpos flag a caller left set) must not change the id.
    const std::ios_base::fmtflags flags = stream.flags();
    stream << std::dec << std::noshowpos << id.GetValue();
    stream.flags(flags);
}

}  // namespace flhelper
