#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/IBCommandParser.h"

namespace fltest {

using ParserBytes = std::vector<uint8_t>;

inline void WriteBytes(flhelper::IBCommandParser& parser, const ParserBytes& bytes) {
    parser.Write(bytes.data(), bytes.size());
}

// Every command the parser yields now, in order.
inline std::vector<std::shared_ptr<flhelper::BCommand>> DrainCommands(flhelper::IBCommandParser& parser) {
    std::vector<std::shared_ptr<flhelper::BCommand>> commands;
    while (auto command = parser.GetNextCommand()) commands.push_back(std::move(command));
    return commands;
}

inline ParserBytes WireBytes(const flhelper::BCommand& command) {
    const flstd::ByteArrayWrapper wire = command.Serialize();
    return ParserBytes(wire.GetData(), wire.GetData() + wire.GetLength());
}

}  // namespace fltest
