#pragma once

#include <cryptopp/rsa.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The older public-key layer. LEGACY PROTOCOL ONLY: 1024-bit RSA with PKCS #1 v1.5 encryption and
// PKCS #1 v1.5 signatures over MD5, and AES-128-CBC session chunks with an all-zero IV whose only check is
// an unkeyed CRC-32. These are weak by today's standards and stay only because older peers, the master
// servers and stored data speak them; never use this class for new data or new protocols (the typed keys
// and ciphers of flencrypt are for that). Private keys are never logged.
//
// Two RSA key pairs belong to the machine (process-wide, static): one for encryption, one for signatures.
// Each object holds the partner's two public keys. Keys travel as 148-byte public-key blobs
//
//     0  u8  blob type 6          1  u8  version 2        2  u16 reserved 0
//     4  u32 algorithm 0xA400 (encryption key) / 0x2400 (signature key)
//     8  "RSA1"                   12 u32 modulus bits 1024   16 u32 public exponent
//     20 modulus, 128 bytes, least significant byte first
//
// (all integers little-endian), and every RSA block and signature travels least significant byte first.
//
// Thread safety: the own keys are replaced as a pair under a lock and read as snapshots, so replacing them
// while other threads use them is safe (a user goes on with the pair it started with). Draws from the
// process-wide random generator are serialised. A CEncryption object itself (its partner keys) is used by
// one thread at a time.
class CEncryption {
public:
    static constexpr uint32_t kModulusBits = 1024;
    // One RSA block or signature of a 1024-bit key.
    static constexpr uint32_t kRsaBlockSize = 128;
    // The most plaintext bytes RSAES-PKCS1-v1_5 takes per 1024-bit block.
    static constexpr uint32_t kMaxPlainBlockSize = 117;
    static constexpr uint32_t kPublicKeyBlobSize = 148;
    static constexpr uint32_t kPublicKeyBlobHeaderSize = 20;
    // The whichKey argument of the exports: 1 selects the signature key, any other value the encryption key.
    static constexpr uint32_t kSignatureKey = 1;
    static constexpr uint32_t kEncryptionKey = 0;
    // Session chunks: AES-128-CBC with a 16-byte key.
    static constexpr uint32_t kSessionKeySize = 16;
    static constexpr uint32_t kSessionBlockSize = 16;

    // Results of SignAndEncrypt and DecryptAndVerify.
    static constexpr int kSignAndEncryptOk = 1;
    static constexpr int kSignAndEncryptEncryptFailed = 2;
    static constexpr int kSignAndEncryptSignFailed = 5;
    static constexpr int kDecryptAndVerifyOk = 3;
    static constexpr int kDecryptAndVerifyFailed = 6;

    // Empty partner keys.
    CEncryption();
    // Empty partner keys; the random padding of RSAEncrypt and SignAndEncrypt comes from one generator of
    // `paddingSource` per call instead of the process-wide generator (null: the process-wide one).
    explicit CEncryption(std::shared_ptr<const flencrypt::IRandomSource> paddingSource);
    // Copies both partner keys and the padding source.
    CEncryption(const CEncryption& other);
    CEncryption& operator=(const CEncryption& other);
    virtual ~CEncryption();

    // ----- The machine's own key pairs (process-wide) -----

    // Generates a new 1024-bit key pair (public exponent 17) for encryption, then one for signatures, and
    // installs both. Logs "Generating new RSA private/public key pair" at 100. Throws
    // flencrypt::CryptoException (EntropyError) when the system's random generator fails; the old keys then
    // stay.
    static void GenerateKeyPair();
    // Installs the two private keys, each a DER-encoded PKCS #8 private-key structure. Both are decoded and
    // validated (level 1) before either is installed: on any failure both own keys stay as they were.
    // A decoding failure logs "Encryption.SetPrivateKeys" with the exception, a validation failure
    // "Validation of saved private key failed!" (both at 300).
    static bool SetPrivateKeys(const uint8_t* encryptionKey, uint32_t encryptionKeyLength,
                               const uint8_t* signatureKey, uint32_t signatureKeyLength);
    // Writes the PKCS #8 DER encoding of the own private key (kSignatureKey or the encryption key), cut at
    // the capacity. `length`: in the capacity, out the bytes written. True only when the bytes written are
    // fewer than the capacity (so a full buffer may have been cut). An invalid key gives false, length 0.
    // The output is a private key: the caller keeps it out of logs and stores it only encrypted.
    static bool ExportPrivateKey(uint32_t whichKey, uint8_t* buffer, uint32_t& length);
    // Writes the 148-byte public-key blob of the own key. `length`: in the capacity, out 148. False (nothing
    // written) when the capacity is below 148 or the key does not fit the blob (modulus above 1024 bits).
    static bool ExportPublicKey(uint32_t whichKey, uint8_t* buffer, uint32_t& length);
    // Sum of all bytes of both own public-key blobs (encryption, then signature), modulo 2^32; 0 when an
    // export fails.
    static uint32_t GetPublicKeyChecksum();
    // Decrypts in place with the own private encryption key: 128-byte blocks, each least significant byte
    // first, plaintexts written one after another from the buffer's start. `length`: in the ciphertext
    // length, out the plaintext length. Logs "RSADecrypt: invalid private key" or "Encryption.RSADecrypt"
    // (with the exception) at 300 on failure, after which the buffer content is undefined.
    static bool RSADecrypt(uint8_t* buffer, uint32_t& length);
    // Signs the data with the own private signature key (RSASSA-PKCS1-v1_5 with MD5) and writes the
    // 128-byte signature least significant byte first. `signatureLength`: in the capacity, out 128 (0 when
    // the capacity is too small, which returns false).
    static bool CreateSignature(const uint8_t* data, uint32_t length, uint8_t* signature,
                                uint32_t& signatureLength);

    // ----- The partner's public keys (per object) -----

    // Read a public-key blob into the partner encryption or signature key (logs "Reading partners public
    // key" / "Reading partners signature key" at 70).
    bool ReadPartnerPublicKey(const uint8_t* blob, uint32_t length);
    bool ReadPartnerSignatureKey(const uint8_t* blob, uint32_t length);
    // Reads the built-in master-server keys of the production set (false) or the test set (true) from the
    // key material (flencrypt::KeyMaterial::GetLegacyPartnerKeyBlob) into the partner encryption and
    // signature keys. True when both read and validated. False (logged at 300) when the key material does
    // not hold the set. The caller decides where the test-set flag may come from.
    bool LoadBuiltInPartnerKeys(bool testSet);

    // Encrypts the buffer's content for the partner, in place: pieces of at most 117 bytes, each into one
    // 128-byte block stored least significant byte first. `length`: in the plaintext length, out 128 per
    // piece. The ciphertext must fit in `capacity` bytes; else logs "EncryptRSA: output buffer too small"
    // at 300 and returns false with the buffer unchanged. An invalid partner key gives false.
    bool RSAEncrypt(uint8_t* buffer, uint32_t& length, uint32_t capacity) const;
    // Verifies a signature written by CreateSignature (least significant byte first) over the data with the
    // partner signature key. The caller's signature bytes are not changed. A signature shorter than the
    // key's signature length fails; a longer one is reversed as a whole and its first 128 bytes are used.
    bool VerifySignature(const uint8_t* data, uint32_t length, const uint8_t* signature,
                         uint32_t signatureLength) const;
    // Replaces the buffer's `length` plaintext bytes by the signed-and-encrypted blob
    //     u32 n, n bytes of RSAEncrypt ciphertext, u32 s, s bytes of signature over the ciphertext
    // (n and s little-endian). The blob must fit in `capacity`. Returns kSignAndEncryptOk (1),
    // kSignAndEncryptEncryptFailed (2: encryption failed or the capacity is too small) or
    // kSignAndEncryptSignFailed (5).
    int SignAndEncrypt(uint8_t* buffer, uint32_t& length, uint32_t capacity) const;
    // Reverses SignAndEncrypt: checks the blob's lengths against `length`, verifies the signature with the
    // partner signature key when `verify` is set, decrypts with the own encryption key and writes the
    // plaintext to the buffer's start. Returns kDecryptAndVerifyOk (3) or kDecryptAndVerifyFailed (6: any
    // failure; with `verify` set also a signature shorter than 128 bytes). Without `verify` the signature
    // field is only length-checked (any s up to the bytes behind the ciphertext, 0 too). A caller that
    // passes verify = false accepts data from anyone and must say why in its code.
    int DecryptAndVerify(uint8_t* buffer, uint32_t& length, bool verify) const;

    // ----- Session chunks (the pieces of encrypted buddy commands) -----

    // AES-128-CBC with an all-zero IV, in place, without padding. `key` is 16 bytes. False, with the buffer
    // untouched, when the length is not a multiple of 16 or the key is null; a length of 0 gives true.
    static bool EncryptSessionChunk(uint8_t* buffer, uint32_t length, const uint8_t* key);
    static bool DecryptSessionChunk(uint8_t* buffer, uint32_t length, const uint8_t* key);

    // ----- Other operations -----

    // Reads a public-key blob: the modulus is the bytes from offset 20 to the end, least significant byte
    // first; the exponent the u32 at offset 16; bytes 0 to 15 are not checked. A blob of 20 bytes or less
    // logs "Failed: not enough data!", a key that fails validation (level 1) "Key failed sanity check!"
    // (both at 300) and gives false; in the latter case the key stays set.
    static bool ReadPublicKeyBlob(CryptoPP::RSA::PublicKey& key, const uint8_t* blob, uint32_t length);
    // Reads a private-key blob of the CryptoAPI layout (20-byte header with the modulus bits L at offset 12
    // and the exponent at 16, then modulus, both primes, both CRT exponents, coefficient and private
    // exponent, each least significant byte first). False when the blob is short or the key fails
    // validation (level 1).
    static bool ImportPrivateKeyBlob(CryptoPP::RSA::PrivateKey& key, const uint8_t* blob, uint32_t length);
    // Decrypts the payload of an encrypted buddy command in place. A length that is a multiple of 128 is an
    // RSA payload for the own key (RSADecrypt). Any other length is a session-key payload: a u32 CRC-32 of
    // the plain bytes, then the bytes encrypted with DecryptSessionChunk under `sessionKey` (16 bytes);
    // `data` is advanced by 4 and `length` reduced by 4, and the CRC must match. A session-key payload
    // whose encrypted part is not a positive multiple of 16 bytes is refused with data, length and buffer
    // unchanged. Failures are logged.
    static bool DeCryptBCommand(uint8_t*& data, uint32_t& length, const uint8_t* sessionKey);
    // Decrypts base64 text that holds one RSAES-PKCS1-v1_5 block (most significant byte first) with the
    // private key of the given private-key blob and converts the UTF-8 plaintext into `output`. False
    // (logged at 300) when the blob does not parse or validate, or when the plaintext is not valid UTF-8
    // (output then empty). A ciphertext that does not decrypt throws the library's exception
    // (CryptoPP::Exception) to the caller.
    static bool DecryptControlData(const std::wstring& base64Text, std::wstring& output,
                                   const uint8_t* privateKeyBlob, uint32_t privateKeyBlobLength);

    // 16 random bytes from a fresh auto-seeded random pool. Throws flencrypt::CryptoException (EntropyError)
    // when the system's random generator fails.
    static flstd::ByteArrayWrapper CreateRandomIV();

    // Tests only: forgets the own key pairs (both empty again).
    static void ResetOwnKeysForTests();

private:
    CryptoPP::RSA::PublicKey m_partnerEncryptionKey;
    CryptoPP::RSA::PublicKey m_partnerSignatureKey;
    std::shared_ptr<const flencrypt::IRandomSource> m_paddingSource;
};

}  // namespace flhelper
