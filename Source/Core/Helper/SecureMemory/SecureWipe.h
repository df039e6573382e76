#pragma once

#include <cstddef>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// Overwrites secrets (keys, passwords, decrypted stored data) before their memory is given back. The
// writes cannot be dropped by the compiler as dead stores, unlike a memset of memory about to be freed.

// Zeroes `length` bytes at `data` (nothing for a null pointer).
void SecureWipe(void* data, std::size_t length) noexcept;

// Zeroes the whole buffer of the text, the unused capacity included (a shorter value written over a longer
// one leaves the longer one's tail behind it), and leaves the text empty with its buffer kept.
void SecureWipe(std::string& text) noexcept;
void SecureWipe(std::wstring& text) noexcept;

// Zeroes the bytes and leaves the value empty. The buffer is shared with every copy of the value, so only
// its owner may call this.
void SecureWipe(flstd::ByteArrayWrapper& bytes) noexcept;

}  // namespace flhelper
