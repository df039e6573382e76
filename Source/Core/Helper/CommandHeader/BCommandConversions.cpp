#include "Core/Helper/CommandHeader/BCommandConversions.h"

#include "Core/Helper/Std/CException.h"

namespace flhelper {

flstd::ByteArrayWrapper SerializeToByteArray(const BCommand& command) { return command.Serialize(); }

flstd::ByteArrayWrapper SerializeToByteArray(const std::shared_ptr<const BCommand>& command) {
    if (!command) throw flstd::CException("SerializeToByteArray(): no command");
    return command->Serialize();
}

BCommand FromByteArray(const flstd::ByteArrayWrapper& bytes) {
    BCommand command;
    command.DeserializeByteArray(bytes);
    return command;
}

BCommand DeserializeBCommand(const flstd::ByteArrayWrapper& bytes) {
    BCommand command;
    if (command.TryDeserialize(bytes.GetData(), bytes.GetLength()) == bytes.GetLength()) return command;
    return BCommand();
}

std::shared_ptr<BCommand> MakeShared(const flstd::ByteArrayWrapper& bytes) {
    auto command = std::make_shared<BCommand>();
    if (command->TryDeserialize(bytes.GetData(), bytes.GetLength()) == bytes.GetLength()) return command;
    return nullptr;
}

}  // namespace flhelper
