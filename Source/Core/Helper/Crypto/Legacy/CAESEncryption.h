#pragma once

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cryptopp/secblock.h>

#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Legacy/CSymmetricEncryption.h"

namespace flhelper {

// The AES-256 session cipher of legacy connections and meetings: AES in OFB mode, one state (cipher, 32-byte
// key, 16-byte IV) for sending and one for receiving. LEGACY PROTOCOL ONLY: OFB gives no integrity, the
// same resync value repeats the key stream, and DeriveKeysFromSecret gives both directions the same key
// and IV; peers speak it, so it stays, but new code must not use it.
//
// Session-key blob (one per direction, 48 bytes): the 32-byte key, then the 16-byte IV.
//
// The three parts of a state are shared with clones (Clone, copy construction), so a clone continues the
// same key stream. A state's key stream must be used by one thread at a time.
class CAESEncryption : public CSymmetricEncryption {
public:
    static constexpr uint32_t kKeySize = 32;
    static constexpr uint32_t kIvSize = 16;
    static constexpr uint32_t kSessionKeyBlobSize = kKeySize + kIvSize;
    static constexpr uint32_t kBlockSize = 16;

    // Empty partner keys, both states empty.
    CAESEncryption();
    // Copies the partner keys; both states share the other's cipher, key and IV.
    CAESEncryption(const CAESEncryption& other);
    CAESEncryption& operator=(const CAESEncryption&) = delete;
    ~CAESEncryption() override;

    // A new CAESEncryption made by the copy constructor.
    std::shared_ptr<CSymmetricEncryption> Clone() const override;
    // 32.
    uint32_t GetKeySize() const override;
    // 16.
    uint32_t GetBlockSize() const;

    // In place through the sending / receiving key stream, continuing it. A non-zero resync value first
    // restarts the cipher with the state's IV whose first 8 bytes are replaced by the value
    // (little-endian). False when the state has no cipher. Allocates nothing.
    bool EncryptData(uint8_t* buffer, uint32_t length, uint64_t resync) override;
    bool DecryptData(uint8_t* buffer, uint32_t length, uint64_t resync) override;

    // The blob must be exactly 48 bytes; else logs "Reading session key failed: not enough data" at 100 and
    // returns false with the state unchanged. Else installs a new cipher (clones that held the old one keep
    // using it).
    bool ImportSendKey(const uint8_t* blob, uint32_t length) override;
    bool ImportReceiveKey(const uint8_t* blob, uint32_t length) override;
    // False when the capacity is below 48 or the state has no key; else writes the blob, length 48. The
    // blob is a secret: keep it out of logs.
    bool ExportSendKey(uint8_t* buffer, uint32_t& length) const override;
    bool ExportReceiveKey(uint8_t* buffer, uint32_t& length) const override;

    // Sending state, then receiving state: 16 random IV bytes and 32 random key bytes from a fresh
    // auto-seeded pool, and a new cipher. Throws flencrypt::CryptoException (EntropyError) when the system's
    // random generator fails, before any state changes.
    void GenerateKeys() override;
    // Both states get the first 48 bytes of SHA-512 over the first 48 secret bytes (key, then IV). Fewer
    // than 48 bytes: false, nothing changed.
    bool DeriveKeysFromSecret(const uint8_t* secret, uint32_t length) override;

private:
    using Cipher = CryptoPP::OFB_Mode<CryptoPP::AES>::Encryption;

    struct State {
        std::shared_ptr<Cipher> cipher;
        std::shared_ptr<CryptoPP::SecByteBlock> key;
        std::shared_ptr<CryptoPP::SecByteBlock> iv;
    };

    static bool Import(State& state, const uint8_t* blob, uint32_t length);
    static bool Export(const State& state, uint8_t* buffer, uint32_t& length);
    static bool Process(const State& state, uint8_t* buffer, uint32_t length, uint64_t resync);

    State m_send;
    State m_receive;
};

}  // namespace flhelper
