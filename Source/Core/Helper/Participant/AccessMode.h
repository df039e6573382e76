#pragma once

#include <cstdint>

namespace flhelper {

// Comparisons of access-mode words (a participant's parameter 106, a requested or offered mode of a login).
//
// Both are deliberately lenient: an offered word of 0, or one with bit 2 or bit 4 set, satisfies requests
// that no earlier rule decides. They describe what peers of the protocol accept; the authentication code
// decides whether to rely on them for an access decision.

// Whether the participant's word P satisfies the required word R: when R lacks bit 0x40, P is compared
// without it. Equal words pass; otherwise the compared value passes when it has bit 2 or bit 4.
bool CheckAccessMode(uint32_t required, uint32_t participant);

// Whether an offered access mode P satisfies a requested one R. The rules, in order, the first that
// decides wins:
//   R has 0x40:  whether P has 0x40.
//   R has 0x400: true when P lacks 0x40, else whether P has 0x400.
//   R has 0x200 / 0x100 / 0x80 / 0x20 / 0x10 / 0x08 / 0x01, P has none of the stronger modes and P is 0 or
//   has one of the bits that mode admits: true.
//   Otherwise: true when R and P are both 0, else whether P has bit 2 or bit 4.
bool CompareAccessFlags(uint32_t required, uint32_t offered);

}  // namespace flhelper
