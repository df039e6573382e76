#pragma once

#include "Core/Helper/Command/BCommand.h"

// The routing block (parameter 247) carries a command's in-memory routing fields and its embedded command
// across a channel that only transports parameters. It is a sequence of tagged records, each a tag byte and
// its little-endian data:
//   0  u64 target                 (written when not 0)
//   1  u32 stream selector        (written when not 0)
//   2  u16 routing word           (written when not 0)
//   3  u32 routing value          (written when not 0)
//   4  u32 optional routing value (written when present)
//   5  u32 length L, L bytes of the embedded command's wire form, 4 zero bytes (when there is one)
// Writers use this order; readers accept any order and skip tags they do not know.
namespace flhelper {

// Stores the block of the command's routing fields and embedded command as parameter 247, replacing an
// earlier one; writes nothing when no field is set. Throws flstd::CException when the block would exceed
// the largest parameter (the command is then unchanged).
void PackRoutingInfo(BCommand& command);

// Restores the routing fields and the embedded command from parameter 247 and removes the parameter; does
// nothing when it is absent or empty. The whole block is checked before anything changes: a record that
// reaches past the block's end, or an embedded command that does not parse, throws flstd::CException and
// leaves the command as it was.
void UnpackRoutingInfo(BCommand& command);

}  // namespace flhelper
