#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace flhelper {

// The numeric partner ID of a client on the service (machine certificates carry it). A plain value: the
// unsigned 32-bit partner number; 0 stands for "no ID".
class CorvaneID {
public:
    constexpr CorvaneID() = default;
    constexpr explicit CorvaneID(uint32_t value) : m_value(value) {}

    constexpr uint32_t GetValue() const { return m_value; }
    constexpr bool IsSet() const { return m_value != 0; }

    friend constexpr bool operator==(CorvaneID a, CorvaneID b) = default;
    friend constexpr std::strong_ordering operator<=>(CorvaneID a, CorvaneID b) = default;

    // The number in decimal.
    std::wstring ToString() const;

private:
    uint32_t m_value = 0;
};

// Prints the number in decimal.
std::wostream& operator<<(std::wostream& stream, const CorvaneID& id);

}  // namespace flhelper

template <>
struct std::hash<flhelper::CorvaneID> {
    std::size_t operator()(const flhelper::CorvaneID& id) const noexcept {
        return std::hash<uint32_t>{}(id.GetValue());
    }
};
