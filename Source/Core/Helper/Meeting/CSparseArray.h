#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Core/Helper/Meeting/ParticipantPermission.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"

namespace flhelper {
namespace Impl {

// An ordered map from a permission number (non-negative 32-bit) to a 2-bit value (1 to 3; 0 is never
// stored), with a compact byte form: byte n holds the values of permissions 4n, 4n+1, 4n+2 and 4n+3 in its
// bits 7-6, 5-4, 3-2 and 1-0.
//
// As an alteration set, 1 and 2 set a permission to that value and 3 removes it.
template <typename Key, typename Value>
class CSparseArray {
public:
    using Map = std::map<Key, Value>;

    // The widest value two bits hold.
    static constexpr uint32_t MaxValue = 3;
    // The longest byte form Unpack reads: every permission number it yields stays within 32 bits.
    static constexpr uint64_t MaxPackedLength =
        (static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1) / 4;

    CSparseArray() = default;

    // The stored value, or nothing.
    std::optional<Value> Find(Key key) const {
        const auto it = m_entries.find(key);
        if (it == m_entries.end()) return std::nullopt;
        return it->second;
    }

    // Stores the value, replacing one there. A value outside 1 to 3 would not fit its two bits (and would
    // spill into the neighbouring permissions in the byte form), and a negative permission has no place in
    // it: both throw std::logic_error and leave the array unchanged.
    void Set(Key key, Value value) {
        if (static_cast<int64_t>(key) < 0) throw std::logic_error("CSparseArray::Set(): negative permission");
        const uint32_t raw = static_cast<uint32_t>(value);
        if (raw == 0 || raw > MaxValue)
            throw std::logic_error("CSparseArray::Set(): value does not fit 2 bits");
        m_entries[key] = value;
    }

    // True when an entry was removed.
    bool Erase(Key key) { return m_entries.erase(key) != 0; }

    bool IsEmpty() const { return m_entries.empty(); }
    size_t GetSize() const { return m_entries.size(); }
    const Map& GetEntries() const { return m_entries; }

    friend bool operator==(const CSparseArray& a, const CSparseArray& b) {
        return a.m_entries == b.m_entries;
    }

    // The byte form, as long as the highest stored permission needs (empty for an empty array); absent
    // permissions are 0.
    flstd::ByteArrayWrapper Pack() const {
        if (m_entries.empty()) return {};
        const uint64_t highest = static_cast<uint64_t>(m_entries.rbegin()->first);
        flstd::ByteArrayWrapper bytes(highest / 4 + 1);
        uint8_t* data = bytes.GetData();
        for (const auto& [key, value] : m_entries) {
            const uint64_t permission = static_cast<uint64_t>(key);
            data[permission / 4] |=
                static_cast<uint8_t>(static_cast<uint32_t>(value) << (6 - 2 * (permission % 4)));
        }
        return bytes;
    }

    // The array of a byte form: every non-zero 2-bit value becomes an entry. Throws flstd::CException for a
    // form longer than MaxPackedLength.
    static CSparseArray Unpack(const uint8_t* data, uint64_t length) {
        CSparseArray array;
        if (data == nullptr) return array;
        if (length > MaxPackedLength) throw flstd::CException("CSparseArray::Unpack(): byte form too long");
        for (uint64_t n = 0; n < length; ++n) {
            for (uint64_t slot = 0; slot < 4; ++slot) {
                const uint32_t value = (data[n] >> (6 - 2 * slot)) & 3U;
                if (value != 0) array.m_entries[static_cast<Key>(4 * n + slot)] = static_cast<Value>(value);
            }
        }
        return array;
    }
    static CSparseArray Unpack(const flstd::ByteArrayWrapper& bytes) {
        return Unpack(bytes.GetData(), bytes.GetLength());
    }

    // A copy of the base with the alterations applied in permission order: 3 removes the permission, 1 and 2
    // store that value, anything else is ignored.
    static CSparseArray ApplyAlterations(const CSparseArray& base, const CSparseArray& alterations) {
        CSparseArray result(base);
        for (const auto& [key, value] : alterations.m_entries) {
            const uint32_t raw = static_cast<uint32_t>(value);
            if (raw == 3) {
                result.m_entries.erase(key);
            } else if (raw == 1 || raw == 2) {
                result.m_entries[key] = value;
            }
        }
        return result;
    }

    // The alterations that turn `oldArray` into `newArray`: every entry of the new array, plus 3 for each
    // permission of the old array that the new one lacks.
    static CSparseArray MakeAlterations(const CSparseArray& newArray, const CSparseArray& oldArray) {
        CSparseArray result(newArray);
        for (const auto& entry : oldArray.m_entries) {
            if (newArray.m_entries.count(entry.first) == 0)
                result.m_entries[entry.first] = static_cast<Value>(3);
        }
        return result;
    }

private:
    Map m_entries;
};

}  // namespace Impl

// The permission arrays of the meeting code.
using PermissionArray = Impl::CSparseArray<ParticipantPermission, PermissionAlterationValue>;

}  // namespace flhelper
