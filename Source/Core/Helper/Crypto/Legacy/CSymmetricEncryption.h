#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Legacy/CEncryption.h"

namespace flhelper {

// The interface of the legacy session ciphers: one cipher state for what this side sends and one for what
// it receives, each with a key blob that travels inside the legacy RSA exchange. LEGACY PROTOCOL ONLY (see
// CEncryption). The partner's RSA keys come from the CEncryption base.
class CSymmetricEncryption : public CEncryption {
public:
    CSymmetricEncryption() = default;
    CSymmetricEncryption(const CSymmetricEncryption& other) = default;
    ~CSymmetricEncryption() override;

    // A new object with the same partner keys that shares both cipher states (the same key-stream
    // positions) with this one.
    virtual std::shared_ptr<CSymmetricEncryption> Clone() const = 0;
    // Key size in bytes.
    virtual uint32_t GetKeySize() const = 0;
    // Run the buffer through the sending (Encrypt) or receiving (Decrypt) key stream, in place. A non-zero
    // resync value restarts the stream first. False when the state has no cipher.
    virtual bool EncryptData(uint8_t* buffer, uint32_t length, uint64_t resync) = 0;
    virtual bool DecryptData(uint8_t* buffer, uint32_t length, uint64_t resync) = 0;
    // Install a state from its session-key blob; false with the state unchanged when the blob is malformed.
    virtual bool ImportSendKey(const uint8_t* blob, uint32_t length) = 0;
    virtual bool ImportReceiveKey(const uint8_t* blob, uint32_t length) = 0;
    // Write a state's session-key blob. `length`: in the capacity, out the blob length.
    virtual bool ExportSendKey(uint8_t* buffer, uint32_t& length) const = 0;
    virtual bool ExportReceiveKey(uint8_t* buffer, uint32_t& length) const = 0;
    // New random keys for both states.
    virtual void GenerateKeys() = 0;
    // Both states from a shared secret; false with no state changed when the secret is too short.
    virtual bool DeriveKeysFromSecret(const uint8_t* secret, uint32_t length) = 0;

protected:
    CSymmetricEncryption& operator=(const CSymmetricEncryption& other) = default;
};

}  // namespace flhelper
