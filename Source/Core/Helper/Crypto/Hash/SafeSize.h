#pragma once

#include <cstdint>

#include "Core/Helper/Crypto/Hash/SafeNumberException.h"

namespace flencrypt {

// An unsigned 64-bit size with an overflow flag. An addition that would wrap sets the flag (and keeps it);
// reading the value of a flagged size throws SafeNumberException, so a wrapped size can never be used to
// allocate or index. Check IsOverflowed first where a failure should be reported otherwise.
class SafeSize {
public:
    constexpr SafeSize() = default;
    constexpr explicit SafeSize(uint64_t value) : m_value(value) {}

    constexpr SafeSize& operator+=(uint64_t addend) {
        if (addend > UINT64_MAX - m_value) {
            m_overflowed = true;
        }
        m_value += addend;
        return *this;
    }
    // Carries the other size's flag too.
    constexpr SafeSize& operator+=(const SafeSize& other) {
        m_overflowed = m_overflowed || other.m_overflowed;
        return *this += other.m_value;
    }
    friend constexpr SafeSize operator+(SafeSize a, uint64_t b) { return a += b; }
    friend constexpr SafeSize operator+(SafeSize a, const SafeSize& b) { return a += b; }

    constexpr bool IsOverflowed() const { return m_overflowed; }

    // The value; throws SafeNumberException ("use of overflowed value") when an addition overflowed.
    uint64_t Get() const {
        if (m_overflowed) {
            throw SafeNumberException();
        }
        return m_value;
    }

private:
    uint64_t m_value = 0;
    bool m_overflowed = false;
};

}  // namespace flencrypt
