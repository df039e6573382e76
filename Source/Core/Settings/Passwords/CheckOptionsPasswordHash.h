#pragma once

#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flshared {

// Whether `password` opens the options password whose stored hash ("OptionsPasswordHash") is `hash`: an
// empty hash (no options password) accepts only the empty password; otherwise the bytes are read as a
// stored PBKDF2 password hash and the password's UTF-8 is hashed with its salt and count and compared in
// constant time. Unreadable hash bytes, and a password without a UTF-8 form, accept nothing.
bool CheckOptionsPasswordHash(const flstd::ByteArrayWrapper& hash, const std::wstring& password);
bool CheckOptionsPasswordHash(const flstd::ByteArrayTuple& hash, const std::wstring& password);

}  // namespace flshared
