#pragma once

#include <compare>
#include <cstdint>

namespace flshared {

// One native window, by its 64-bit window number. A default-made identifier holds the invalid window
// (number 0), which stands for the whole screen where a shared window is expected. Identifiers compare by
// number, so they can key ordered sets.
class WindowIdentifier {
public:
    static constexpr uint64_t InvalidWindowNumber = 0;
    // Never a real window either: some models use it to mean that no window is selected.
    static constexpr uint64_t NoWindowNumber = ~uint64_t{0};

    constexpr WindowIdentifier() = default;
    constexpr explicit WindowIdentifier(uint64_t number) : m_number(number) {}

    constexpr uint64_t GetNumber() const { return m_number; }
    // False for the two numbers no native window has (0 and all bits set).
    constexpr bool IsValid() const { return m_number != InvalidWindowNumber && m_number != NoWindowNumber; }

    friend constexpr auto operator<=>(const WindowIdentifier&, const WindowIdentifier&) = default;

private:
    uint64_t m_number = InvalidWindowNumber;
};

}  // namespace flshared
