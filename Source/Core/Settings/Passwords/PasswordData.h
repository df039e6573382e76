#pragma once

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flclientbase {

// A stored password record: the SRP verifier (first part) and its salt (second part). The stored form is,
// for each part in this order, its length as u32 little-endian followed by its bytes.
class PasswordData {
public:
    // Both parts empty (an incomplete record).
    PasswordData() = default;
    PasswordData(flstd::ByteArrayWrapper first, flstd::ByteArrayWrapper second);

    // Both parts are non-empty.
    bool IsComplete() const noexcept;

    // The stored form. Throws flstd::CSerializationException when a part is empty or 4 GiB or longer.
    flstd::ByteArrayWrapper Serialize() const;

    // The record of a stored form. Throws flstd::CSerializationException when a part is empty, when the
    // bytes end before a length or a part does, or when bytes follow the second part.
    static PasswordData Deserialize(const flstd::ByteArrayWrapper& bytes);
    static PasswordData Deserialize(const flstd::ByteArrayTuple& bytes);

    const flstd::ByteArrayWrapper& GetFirst() const noexcept { return m_first; }
    const flstd::ByteArrayWrapper& GetSecond() const noexcept { return m_second; }
    // The same parts by meaning.
    const flstd::ByteArrayWrapper& GetVerifier() const noexcept { return m_first; }
    const flstd::ByteArrayWrapper& GetSalt() const noexcept { return m_second; }

private:
    flstd::ByteArrayWrapper m_first;
    flstd::ByteArrayWrapper m_second;
};

}  // namespace flclientbase
