#pragma once

#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/Storage/IStorageEncrypter.h"

namespace flhelper {

// The encrypter every settings storage of the product owns: it turns a key text into an AES key and runs
// the stored-data ciphers over the values the storage keeps encrypted. It has no state; any thread may
// call it, and each call builds its own hash and cipher objects.
class StorageEncrypter : public flsettings::IStorageEncrypter {
public:
    StorageEncrypter() = default;
    ~StorageEncrypter() override = default;

    // The 32-byte AES key of a key text: SHA-256 over its characters, each as a 4-byte little-endian code
    // point, without a terminator (the empty text hashes no bytes at all).
    static flstd::ByteArrayWrapper DeriveStorageKey(const std::wstring& keyText);

    // AES-256-CBC with a random IV in front and block padding, under DeriveStorageKey(keyText). Empty data
    // gives an empty result; a cipher failure is logged at 300 and gives an empty result.
    flstd::ByteArrayTuple EncryptWithPadding(const std::wstring& keyText,
                                             const flstd::ByteArrayTuple& data) const override;
    // The stored-data form of older versions: zero fill to a multiple of 16, AES-128-CBC under the
    // stored-data key of the installation's key material (key selector 0) and its fixed IV. It serves
    // values of older versions only (read back on import); new values are never written with it. Empty
    // when the key material is not configured. Throws flstd::CException for data of 4 GiB or more, which
    // the cipher cannot take in one call.
    flstd::ByteArrayTuple EncryptWithoutPadding(const flstd::ByteArrayTuple& data) const override;
    // Reverse of EncryptWithPadding. An empty input is handed back as it is. Throws flstd::CException
    // "StorageEncrypter::DecryptWithPadding(): invalid length" (nothing logged) when the length is no
    // multiple of 16; a ciphertext the cipher refuses (too short, wrong key, bad padding) is logged at 300
    // and gives an empty result.
    flstd::ByteArrayTuple DecryptWithPadding(const std::wstring& keyText,
                                             const flstd::ByteArrayTuple& data) const override;
    // Reverse of EncryptWithoutPadding; the zero fill stays in the result. An empty input is handed back as
    // it is. Throws flstd::CException "StorageEncrypter::DecryptWithoutPadding(): invalid length" (nothing
    // logged) when the length is no multiple of 16 (or beyond what the cipher takes in one call).
    flstd::ByteArrayTuple DecryptWithoutPadding(const flstd::ByteArrayTuple& data) const override;
    // This platform has no encryption service: both log a level-300 line and give an empty result, which
    // the interface's callers read as a failure. Nothing on this platform calls them.
    flstd::ByteArrayTuple EncryptWithService(const flstd::ByteArrayTuple& data) const override;
    flstd::ByteArrayTuple DecryptWithService(const flstd::ByteArrayTuple& data) const override;
};

}  // namespace flhelper
