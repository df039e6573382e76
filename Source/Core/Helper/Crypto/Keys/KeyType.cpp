#include "Core/Helper/Crypto/Keys/KeyType.h"

#include <sstream>

#include "Core/Helper/Std/StringConversion.h"

namespace flencrypt {

std::string KeyTypeName(KeyType type) {
    switch (type) {
        case KeyType::Undefined:
            return "Undefined";
        case KeyType::RSA:
            return "RSA";
        case KeyType::AES:
            return "AES";
        case KeyType::Password:
            return "Password";
        case KeyType::Legacy:
            return "Legacy";
        case KeyType::Master:
            return "Master";
        case KeyType::Token:
            return "Token";
        case KeyType::MAC:
            return "MAC";
        case KeyType::AESCipherMode:
            return "AES cipher mode";
        case KeyType::Chacha20Poly1305:
            return "Chacha20Poly1305";
    }
    return "Unknown keytype " + std::to_string(static_cast<uint32_t>(type));
}

void KeyTypeToString(std::ostream& stream, KeyType type) { stream << KeyTypeName(type); }

void KeyTypeToString(std::wostream& stream, KeyType type) {
    std::ostringstream narrow;
    KeyTypeToString(narrow, type);
    stream << flstd::Utf8ToWide(narrow.str());
}

std::ostream& operator<<(std::ostream& stream, KeyType type) {
    KeyTypeToString(stream, type);
    return stream;
}

std::wostream& operator<<(std::wostream& stream, KeyType type) {
    KeyTypeToString(stream, type);
    return stream;
}

}  // namespace flencrypt
