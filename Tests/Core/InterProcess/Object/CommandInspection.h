#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// The parameters of a command without the envelope the IPC object adds (class, id, sender, mask, routing).
inline std::vector<uint8_t> PayloadIds(const flhelper::BCommand& command) {
    std::vector<uint8_t> ids;
    for (uint8_t id : command.GetParamIds()) {
        if (id != 254 && id != 255 && id != 243 && id != 253 && id != 247) ids.push_back(id);
    }
    return ids;
}

// Lower-case hexadecimal digits of the bytes.
inline std::string Hex(const flstd::ByteArrayWrapper& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint64_t i = 0; i < bytes.GetLength(); ++i) {
        text += digits[bytes.GetData()[i] >> 4];
        text += digits[bytes.GetData()[i] & 0xF];
    }
    return text;
}

}  // namespace fltest
