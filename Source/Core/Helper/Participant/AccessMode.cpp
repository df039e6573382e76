#include "Core/Helper/Participant/AccessMode.h"

#include <array>

namespace flhelper {
namespace {

constexpr uint32_t LenientBits = 2 | 4;

bool HasAny(uint32_t word, uint32_t bits) { return (word & bits) != 0; }

// One of the graded modes of CompareAccessFlags: the requested bit, the stronger modes the offer must not
// hold, and the bits of an offer that satisfy it.
struct GradedMode {
    uint32_t requested;
    uint32_t excluded;
    uint32_t admitted;
};

constexpr std::array<GradedMode, 7> GradedModes = {{
    {0x200, 0x400, 0x3B9},
    {0x100, 0x600, 0x1B9},
    {0x80, 0x700, 0xB9},
    {0x20, 0x780, 0x39},
    {0x10, 0x7A0, 0x19},
    {0x08, 0x7B0, 0x09},
    {0x01, 0x7B8, 0x01},
}};

}  // namespace

bool CheckAccessMode(uint32_t required, uint32_t participant) {
    const uint32_t compared = HasAny(required, 0x40) ? participant : (participant & ~uint32_t{0x40});
    if (required == compared) return true;
    return HasAny(compared, LenientBits);
}

bool CompareAccessFlags(uint32_t required, uint32_t offered) {
    if (HasAny(required, 0x40)) return HasAny(offered, 0x40);
    if (HasAny(required, 0x400)) return !HasAny(offered, 0x40) || HasAny(offered, 0x400);
    for (const GradedMode& mode : GradedModes) {
        if (HasAny(required, mode.requested) && !HasAny(offered, mode.excluded) &&
            (offered == 0 || HasAny(offered, mode.admitted))) {
            return true;
        }
    }
    if (required == 0 && offered == 0) return true;
    return HasAny(offered, LenientBits);
}

}  // namespace flhelper
