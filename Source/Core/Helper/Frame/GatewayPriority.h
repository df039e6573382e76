#pragma once

#include <cstdint>

namespace flhelper {

// Gateway priorities of a frame. Bit 3 (value 8) marks the Deflate variants, whose payload the gateway
// may compress.
enum GatewayPriority : uint32_t {
    GWP_Undef = 0,
    GWP_BelowNormalRaw = 64,
    GWP_BelowNormalDeflate = 72,
    GWP_StandardRaw = 128,
    GWP_StandardDeflate = 136,
    GWP_AboveNormalRaw = 192,
    GWP_AboveNormalDeflate = 200,
};

}  // namespace flhelper
