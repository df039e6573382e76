#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace flhelper {
class BCommand;
}

namespace flcommanddefs::meeting {

// The meeting access control of one participant: an access type (2 = custom) and eight one-byte rights at
// positions 0 to 7. A right of 1 bars the participant from what it names (position 1: joining meetings).
// A plain copyable value, no lock.
class AccessControl {
public:
    static constexpr size_t RightCount = 8;
    static constexpr uint8_t NestedCommandType = 16;
    static constexpr uint8_t FirstRightParameter = 100;

    // Type 0.
    AccessControl();
    static AccessControl CreateWithType(uint8_t type);

    uint8_t GetType() const { return m_type; }
    // The type and the type's defaults: type 0 all rights 0; type 1 rights 0, 1 and 7 are 0 and 2 to 6 are
    // 1; any other type all 1.
    void SetType(uint8_t type);

    // Position 0 to 7; another position throws std::out_of_range.
    uint8_t GetRight(size_t position) const;
    void SetRight(size_t position, uint8_t value);

    // Writes the eight rights as a command of type 16 with the 32-bit parameters 100 to 107 and adds its
    // serialised bytes to the command under the parameter id.
    static void WriteToBCommand(const AccessControl& accessControl, uint8_t parameterId,
                                flhelper::BCommand& command);
    // Type 3 with the rights of parameters 100 to 107 of the nested command where present (1 otherwise; any
    // value but 0 reads as 1). Bytes that do not decode are logged as
    // "flcommanddefs::meeting::AccessControl.ReadFromBCommand" and leave the type-3 defaults.
    static AccessControl CreateFromBCommand(const flhelper::BCommand& command, uint8_t parameterId);

private:
    uint8_t m_type = 0;
    std::array<uint8_t, RightCount> m_rights{};
};

}  // namespace flcommanddefs::meeting
