#pragma once

namespace flsecurenetwork {

// Decrypts a whole command that was encrypted for the holder of the own RSA private key.
class ICommandAsymDecryptor {
public:
    // Makes the decryptor of a negotiated cipher.
    class IFactory {
    public:
        virtual ~IFactory() = default;
    };

    virtual ~ICommandAsymDecryptor() = default;
};

}  // namespace flsecurenetwork
