#pragma once

#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

// Conversions between a BCommand and its wire form held in a byte array, for components that keep commands
// inside other commands, files or settings values. Only FromByteArray throws; the other readers report
// malformed input by their result. An array with bytes left over after a complete command is malformed for
// DeserializeBCommand and MakeShared (every byte must be consumed); FromByteArray tolerates them.
namespace flhelper {

// The wire form written by BCommand::Serialize, in a new byte array. Throws what Serialize throws.
flstd::ByteArrayWrapper SerializeToByteArray(const BCommand& command);
// The same through a shared pointer; throws flstd::CException for a null pointer.
flstd::ByteArrayWrapper SerializeToByteArray(const std::shared_ptr<const BCommand>& command);

// A new command parsed with the throwing BCommand::DeserializeByteArray; malformed input throws its
// flstd::CException and no command results.
BCommand FromByteArray(const flstd::ByteArrayWrapper& bytes);

// The parsed command when BCommand::TryDeserialize consumed exactly the array's length (an empty array
// counts as consumed and gives the empty command), else the empty command (type 0, no parameters).
BCommand DeserializeBCommand(const flstd::ByteArrayWrapper& bytes);

// A shared command parsed with BCommand::TryDeserialize when every byte was consumed (an empty array gives a
// shared empty command), else null. Never throws on malformed input.
std::shared_ptr<BCommand> MakeShared(const flstd::ByteArrayWrapper& bytes);

}  // namespace flhelper
