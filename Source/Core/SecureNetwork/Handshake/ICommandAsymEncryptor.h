#pragma once

namespace flsecurenetwork {

// Encrypts a whole command for the holder of an RSA private key: a fresh symmetric key encrypts the
// command, and the receiver's public key wraps that symmetric key.
class ICommandAsymEncryptor {
public:
    // Makes the encryptor of a negotiated cipher.
    class IFactory {
    public:
        virtual ~IFactory() = default;
    };

    virtual ~ICommandAsymEncryptor() = default;
};

}  // namespace flsecurenetwork
