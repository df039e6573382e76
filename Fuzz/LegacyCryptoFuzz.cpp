// The legacy public-key layer and the buddy commands it protects: signed-and-encrypted blobs
// (DecryptAndVerify), encrypted buddy command payloads (DeCryptBCommand, RSA and session-key forms),
// public- and private-key blobs, and the base64 control data. Round-trip modes check that what the sending
// side packs (SignAndEncrypt, CreateBuddyCommands in all three forms) the receiving side gets back exactly.
// The first byte picks the mode; the machine's own key pairs are made once and the partner keys are the
// machine's own public keys, so the sender's output is meant for the receiver here.

#include <cryptopp/integer.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/BuddyPacking/BuddyCommandPacking.h"
#include "Core/Helper/Crypto/BuddyPacking/BuddyPieceHeader.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Frame/CCommand.h"
#include "Core/Helper/Std/Base64.h"
#include "DeterministicRandom.h"
#include "FuzzInput.h"

namespace {

using flhelper::BCommand;
using flhelper::CEncryption;

constexpr uint8_t kSessionKey[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

void PutLittleEndian(std::vector<uint8_t>& out, const CryptoPP::Integer& value, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(value.GetByte(i));
}

struct LegacyKeys {
    CEncryption partner;
    // A private-key blob of the layout DecryptControlData reads, and its public key.
    std::vector<uint8_t> controlBlob;
    CryptoPP::RSA::PublicKey controlPublic;

    LegacyKeys() {
        CEncryption::GenerateKeyPair();
        std::array<uint8_t, CEncryption::kPublicKeyBlobSize> blob{};
        uint32_t length = blob.size();
        FL_FUZZ_CHECK(CEncryption::ExportPublicKey(CEncryption::kEncryptionKey, blob.data(), length));
        FL_FUZZ_CHECK(partner.ReadPartnerPublicKey(blob.data(), length));
        length = blob.size();
        FL_FUZZ_CHECK(CEncryption::ExportPublicKey(CEncryption::kSignatureKey, blob.data(), length));
        FL_FUZZ_CHECK(partner.ReadPartnerSignatureKey(blob.data(), length));

        flfuzz::CountingGenerator generator(99);
        CryptoPP::InvertibleRSAFunction key;
        key.Initialize(generator, 1024, 17);
        controlPublic = CryptoPP::RSA::PublicKey(key);
        controlBlob = {7, 2, 0, 0, 0x00, 0xA4, 0, 0, 'R', 'S', 'A', '2', 0, 4, 0, 0, 17, 0, 0, 0};
        PutLittleEndian(controlBlob, key.GetModulus(), 128);
        PutLittleEndian(controlBlob, key.GetPrime1(), 64);
        PutLittleEndian(controlBlob, key.GetPrime2(), 64);
        PutLittleEndian(controlBlob, key.GetModPrime1PrivateExponent(), 64);
        PutLittleEndian(controlBlob, key.GetModPrime2PrivateExponent(), 64);
        PutLittleEndian(controlBlob, key.GetMultiplicativeInverseOfPrime2ModPrime1(), 64);
        PutLittleEndian(controlBlob, key.GetPrivateExponent(), 128);
    }
};

const LegacyKeys& Keys() {
    static const LegacyKeys keys;
    return keys;
}

void DecryptAndVerify(std::vector<uint8_t> blob, bool verify) {
    uint32_t length = static_cast<uint32_t>(blob.size());
    const int result = Keys().partner.DecryptAndVerify(blob.data(), length, verify);
    FL_FUZZ_CHECK(result == CEncryption::kDecryptAndVerifyOk ||
                  result == CEncryption::kDecryptAndVerifyFailed);
    if (result == CEncryption::kDecryptAndVerifyOk) FL_FUZZ_CHECK(length <= blob.size());
}

void DecryptPayload(std::vector<uint8_t> payload) {
    uint8_t* data = payload.data();
    uint32_t length = static_cast<uint32_t>(payload.size());
    if (CEncryption::DeCryptBCommand(data, length, kSessionKey)) {
        FL_FUZZ_CHECK(data >= payload.data() && data + length <= payload.data() + payload.size());
    }
}

void KeyBlobs(const std::vector<uint8_t>& blob) {
    CEncryption partner;
    (void)partner.ReadPartnerPublicKey(blob.data(), static_cast<uint32_t>(blob.size()));
    (void)partner.ReadPartnerSignatureKey(blob.data(), static_cast<uint32_t>(blob.size()));
    const uint8_t data[3] = {1, 2, 3};
    (void)partner.VerifySignature(data, sizeof(data), blob.data(), static_cast<uint32_t>(blob.size()));
    std::vector<uint8_t> buffer(256, 0x41);
    uint32_t length = 10;
    (void)partner.RSAEncrypt(buffer.data(), length, static_cast<uint32_t>(buffer.size()));
    CryptoPP::RSA::PrivateKey privateKey;
    (void)CEncryption::ImportPrivateKeyBlob(privateKey, blob.data(), static_cast<uint32_t>(blob.size()));
}

void ControlData(flfuzz::FuzzInput& input) {
    std::wstring text;
    std::vector<uint8_t> plain;
    if (input.TakeBool()) {
        // A block that the holder of the private key's public half really wrote.
        plain = input.TakeVector(CEncryption::kMaxPlainBlockSize);
        CryptoPP::RSAES_PKCS1v15_Encryptor encryptor(Keys().controlPublic);
        flfuzz::CountingGenerator generator(plain.size());
        std::vector<uint8_t> block(encryptor.CiphertextLength(plain.size()));
        encryptor.Encrypt(generator, plain.data(), plain.size(), block.data());
        text = flstd::Base64Encode(block.data(), block.size());
    } else {
        text = input.TakeRestAsWideLatin1();
    }
    std::wstring output;
    bool decrypted = false;
    try {
        decrypted = CEncryption::DecryptControlData(text, output, Keys().controlBlob.data(),
                                                    static_cast<uint32_t>(Keys().controlBlob.size()));
    } catch (const CryptoPP::Exception&) {
        return;  // documented: a block that does not decrypt throws the library's exception
    }
    if (!decrypted) FL_FUZZ_CHECK(output.empty());
}

void SignAndEncryptRoundTrip(const std::vector<uint8_t>& plain) {
    const uint32_t blocks = (static_cast<uint32_t>(plain.size()) + CEncryption::kMaxPlainBlockSize - 1) /
                            CEncryption::kMaxPlainBlockSize;
    std::vector<uint8_t> buffer(blocks * CEncryption::kRsaBlockSize + 8 + CEncryption::kRsaBlockSize + 16);
    std::copy(plain.begin(), plain.end(), buffer.begin());
    uint32_t length = static_cast<uint32_t>(plain.size());
    const int sent =
        Keys().partner.SignAndEncrypt(buffer.data(), length, static_cast<uint32_t>(buffer.size()));
    // An empty plaintext is signed and "encrypted" to a blob without ciphertext, which the receiver refuses
    // (it requires at least one byte of ciphertext): nothing to compare.
    if (plain.empty()) return;
    FL_FUZZ_CHECK(sent == CEncryption::kSignAndEncryptOk);
    FL_FUZZ_CHECK(Keys().partner.DecryptAndVerify(buffer.data(), length, true) ==
                  CEncryption::kDecryptAndVerifyOk);
    FL_FUZZ_CHECK(length == plain.size());
    FL_FUZZ_CHECK(plain.empty() || std::memcmp(buffer.data(), plain.data(), plain.size()) == 0);
}

void BuddyRoundTrip(flfuzz::FuzzInput& input) {
    const uint8_t form = input.TakeByte() % 3;  // 0 plain, 1 RSA, 2 session-key chunks
    const std::vector<uint8_t> value = input.TakeRest();
    BCommand command(5);
    command.AddParam(1, value.data(), value.size());
    command.AddParamEncryptionMode(form == 0 ? 0 : (form == 1 ? 1 : 2));
    flhelper::BuddyPieceHeader header;
    header.number = 7;
    std::vector<flhelper::CCommand> frames;
    FL_FUZZ_CHECK(flhelper::CreateBuddyCommands(
        frames, command, header, form == 1 ? &Keys().partner : nullptr, form == 2 ? kSessionKey : nullptr));
    std::vector<uint8_t> received;
    for (const flhelper::CCommand& frame : frames) {
        FL_FUZZ_CHECK(frame.GetLength() > flhelper::BuddyPieceHeader::Size);
        const uint8_t* piece = frame.GetData() + flhelper::BuddyPieceHeader::Size;
        const size_t pieceLength = frame.GetLength() - flhelper::BuddyPieceHeader::Size;
        if (form == 2) {
            // Each chunk frame decrypts on its own.
            std::vector<uint8_t> chunk(piece, piece + pieceLength);
            uint8_t* data = chunk.data();
            uint32_t length = static_cast<uint32_t>(chunk.size());
            FL_FUZZ_CHECK(CEncryption::DeCryptBCommand(data, length, kSessionKey));
            received.insert(received.end(), data, data + length);
        } else {
            received.insert(received.end(), piece, piece + pieceLength);
        }
    }
    if (form == 1) {
        uint8_t* data = received.data();
        uint32_t length = static_cast<uint32_t>(received.size());
        FL_FUZZ_CHECK(CEncryption::DeCryptBCommand(data, length, kSessionKey));
        received.assign(data, data + length);
    }
    BCommand back;
    FL_FUZZ_CHECK(back.TryDeserialize(received.data(), received.size()) != 0);
    FL_FUZZ_CHECK(back == command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)Keys();
    flfuzz::FuzzInput input(data, size);
    const uint8_t mode = input.TakeByte();
    switch (mode % 7) {
        case 0:
            DecryptAndVerify(input.TakeRest(), (mode & 0x80) != 0);
            break;
        case 1:
            DecryptPayload(input.TakeRest());
            break;
        case 2:
            KeyBlobs(input.TakeRest());
            break;
        case 3:
            ControlData(input);
            break;
        case 4:
            SignAndEncryptRoundTrip(input.TakeRest());
            break;
        default:
            BuddyRoundTrip(input);
            break;
    }
    return 0;
}
