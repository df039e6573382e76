#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flclientbase {
class RCAccessControl;
}

// One side's access-control settings as reported to the account: fourteen int32 values, each -1 (unset)
// until filled. Value 1 is the side's access-control type; values 2 to 14 are the rights file transfer,
// remote control, allow disabling remote input, switch sides, control of the remote client, VPN, partner may
// view the desktop, share my files, share files with me, print on remote printers, print on my printers,
// session recording and execute scripts.
struct AccessControlsData {
    static constexpr int32_t Unset = -1;
    static constexpr size_t ValueCount = 14;

    // Value n (1 to 14) is at index n - 1.
    std::array<int32_t, ValueCount> values = [] {
        std::array<int32_t, ValueCount> unset{};
        unset.fill(Unset);
        return unset;
    }();

    // Value n, 1 to 14 (out of range throws std::out_of_range).
    int32_t& Value(size_t number) { return values.at(number - 1); }
    int32_t Value(size_t number) const { return values.at(number - 1); }

    // Values 2 to 14 from the record's rights; value 1 stays unset, and value 14 too when the record has no
    // execute-scripts right.
    static AccessControlsData FromRCAccessControl(const flclientbase::RCAccessControl& accessControl);

    // The record as a serialised command: type 114, class 3, parameters 1 to 14 = the values as u32.
    static flstd::ByteArrayWrapper ToBCommand(const AccessControlsData& data);
    // The record of such a command; none (and a line at level 300) when the bytes are no command, the
    // command is of another type or class, or a value is missing, not 4 bytes long or unset (-1).
    static std::optional<AccessControlsData> Deserialize(const flstd::ByteArrayWrapper& bytes);
};
