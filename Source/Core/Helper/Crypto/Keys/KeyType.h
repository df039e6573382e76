#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace flencrypt {

// The kinds of key; the value is the 16-bit type field of a packed key.
enum class KeyType : uint32_t {
    Undefined = 0,
    RSA = 1,
    AES = 2,
    Password = 3,
    Legacy = 4,
    Master = 5,
    Token = 6,
    MAC = 7,
    AESCipherMode = 8,
    Chacha20Poly1305 = 9,
};

// The type's name ("Undefined", "RSA", "AES", "Password", "Legacy", "Master", "Token", "MAC",
// "AES cipher mode", "Chacha20Poly1305"); a value outside the table gives "Unknown keytype " and the
// value in decimal.
void KeyTypeToString(std::ostream& stream, KeyType type);
void KeyTypeToString(std::wostream& stream, KeyType type);
std::string KeyTypeName(KeyType type);

std::ostream& operator<<(std::ostream& stream, KeyType type);
std::wostream& operator<<(std::wostream& stream, KeyType type);

}  // namespace flencrypt
