#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace CryptoPP {
namespace Weak1 {
class MD5;
}
}  // namespace CryptoPP

// MD5 digests of the legacy protocols (IPC authentication, machine identifiers, meeting code).
// LEGACY PROTOCOL ONLY: MD5 is broken for collision resistance; use it only where a peer requires it.
namespace flhelper {

struct MD5HashDeleter {
    void operator()(CryptoPP::Weak1::MD5* hash) const noexcept;
};
// A running MD5 hash object (the library's MD5), owned by the caller.
using MD5HashPtr = std::unique_ptr<CryptoPP::Weak1::MD5, MD5HashDeleter>;

// A new hash object.
MD5HashPtr CreateMD5Hash();
// A new object with the same intermediate state (null for a null hash).
MD5HashPtr CopyMD5Hash(const MD5HashPtr& hash);
// Feeds raw bytes; nothing for a length of 0 or a null hash.
void MD5HashUpdate(const MD5HashPtr& hash, const uint8_t* bytes, uint64_t length);
// Feeds the UTF-16LE encoding of the text without terminator. An empty text (or a null hash) feeds nothing
// and returns false.
bool MD5HashUpdateString(const MD5HashPtr& hash, const std::wstring& text);
// The 16-byte digest; the hash object starts over afterwards. Empty for a null hash.
flstd::ByteArrayWrapper MD5HashFinal(const MD5HashPtr& hash);
// True when the hash's digest has the same length and bytes as `expected`, compared in constant time. The
// hash object starts over afterwards.
bool MD5HashVerify(const MD5HashPtr& hash, const flstd::ByteArrayWrapper& expected);
// The MD5 of the bytes as 32 upper-case hexadecimal digits, the digest's first byte first.
std::wstring MD5HexOfBytes(const flstd::ByteArrayWrapper& bytes);
// The same over the text's UTF-16LE encoding without terminator.
std::wstring MD5HexOfString(const std::wstring& text);

}  // namespace flhelper
