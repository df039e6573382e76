#pragma once

#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"

namespace flsettings {

// Encrypts and decrypts the values that a settings storage keeps encrypted. The storage owns its
// encrypter. Implementations are stateless and any thread may call them.
class IStorageEncrypter {
public:
    virtual ~IStorageEncrypter() = default;

    // AES-256-CBC with a random IV and block padding, under the key derived from the key text. The empty
    // result tells a failure.
    virtual flstd::ByteArrayTuple EncryptWithPadding(const std::wstring& keyText,
                                                     const flstd::ByteArrayTuple& data) const = 0;
    // The older form: zero fill to a multiple of 16, AES-128-CBC under the built-in stored-data key and IV.
    // Only kept to read values of older versions; new values are never written with it.
    virtual flstd::ByteArrayTuple EncryptWithoutPadding(const flstd::ByteArrayTuple& data) const = 0;
    // Reverse of EncryptWithPadding; the empty result tells a failure (an empty input gives an empty
    // result). May throw flstd::CException for an input whose length is no multiple of 16.
    virtual flstd::ByteArrayTuple DecryptWithPadding(const std::wstring& keyText,
                                                     const flstd::ByteArrayTuple& data) const = 0;
    // Reverse of EncryptWithoutPadding; the zero fill stays in the result. May throw flstd::CException for
    // an input whose length is no multiple of 16.
    virtual flstd::ByteArrayTuple DecryptWithoutPadding(const flstd::ByteArrayTuple& data) const = 0;
    // Through the system's encryption service, where the platform has one.
    virtual flstd::ByteArrayTuple EncryptWithService(const flstd::ByteArrayTuple& data) const = 0;
    virtual flstd::ByteArrayTuple DecryptWithService(const flstd::ByteArrayTuple& data) const = 0;
};

}  // namespace flsettings
