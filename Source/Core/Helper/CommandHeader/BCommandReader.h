#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

// Reads one command field by field for callers that test many fields. Every getter writes its out-value
// and returns true only when the parameter exists with exactly the getter's size (a non-empty value for
// the narrow string); otherwise it writes 0, false or the empty text and returns false. A reader bound to
// no command answers false everywhere.
class BCommandReader {
public:
    BCommandReader() = default;
    // Binds the command, which must outlive the reads.
    explicit BCommandReader(const BCommand& command) { Set(command); }
    // Binds the command and keeps it alive.
    explicit BCommandReader(std::shared_ptr<const BCommand> command) { Set(std::move(command)); }

    void Set(const BCommand& command);
    void Set(std::shared_ptr<const BCommand> command);

    bool IsClass(uint8_t commandClass) const;
    bool IsType(uint8_t commandType) const;

    // One byte; non-zero is true.
    bool GetBool(uint8_t id, bool& out) const;
    // Four bytes, little-endian.
    bool GetUInt32(uint8_t id, uint32_t& out) const;
    bool GetInt32(uint8_t id, int32_t& out) const;
    // The bytes of a non-empty parameter.
    bool GetNarrowString(uint8_t id, std::string& out) const;

private:
    const BCommand* m_command = nullptr;
    std::shared_ptr<const BCommand> m_owned;
};

}  // namespace flhelper
