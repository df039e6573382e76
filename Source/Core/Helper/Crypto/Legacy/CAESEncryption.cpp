#include "Core/Helper/Crypto/Legacy/CAESEncryption.h"

#include <cryptopp/sha.h>

#include <boost/format.hpp>
#include <cstring>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"

namespace flhelper {

CAESEncryption::CAESEncryption() = default;

CAESEncryption::CAESEncryption(const CAESEncryption& other) = default;

CAESEncryption::~CAESEncryption() = default;

std::shared_ptr<CSymmetricEncryption> CAESEncryption::Clone() const {
    return std::make_shared<CAESEncryption>(*this);
}

uint32_t CAESEncryption::GetKeySize() const { return kKeySize; }

uint32_t CAESEncryption::GetBlockSize() const { return kBlockSize; }

bool CAESEncryption::EncryptData(uint8_t* buffer, uint32_t length, uint64_t resync) {
    return Process(m_send, buffer, length, resync);
}

bool CAESEncryption::DecryptData(uint8_t* buffer, uint32_t length, uint64_t resync) {
    return Process(m_receive, buffer, length, resync);
}

bool CAESEncryption::ImportSendKey(const uint8_t* blob, uint32_t length) {
    return Import(m_send, blob, length);
}

bool CAESEncryption::ImportReceiveKey(const uint8_t* blob, uint32_t length) {
    return Import(m_receive, blob, length);
}

bool CAESEncryption::ExportSendKey(uint8_t* buffer, uint32_t& length) const {
    return Export(m_send, buffer, length);
}

bool CAESEncryption::ExportReceiveKey(uint8_t* buffer, uint32_t& length) const {
    return Export(m_receive, buffer, length);
}

void CAESEncryption::GenerateKeys() {
    FLAutoSeededRandomPool rng(false, 32);
    for (State* state : {&m_send, &m_receive}) {
        auto iv = std::make_shared<CryptoPP::SecByteBlock>(kIvSize);
        rng.GenerateBlock(iv->data(), iv->size());
        auto key = std::make_shared<CryptoPP::SecByteBlock>(kKeySize);
        rng.GenerateBlock(key->data(), key->size());
        auto cipher = std::make_shared<Cipher>(key->data(), key->size(), iv->data());
        *state = State{std::move(cipher), std::move(key), std::move(iv)};
    }
}

bool CAESEncryption::DeriveKeysFromSecret(const uint8_t* secret, uint32_t length) {
    if (secret == nullptr || length < kSessionKeyBlobSize) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CAESEncryption::DeriveKeysFromSecret(): not enough data, len = %1%") % length);
        return false;
    }
    CryptoPP::SecByteBlock sendDigest(CryptoPP::SHA512::DIGESTSIZE);
    CryptoPP::SecByteBlock receiveDigest(CryptoPP::SHA512::DIGESTSIZE);
    CryptoPP::SHA512().CalculateDigest(sendDigest.data(), secret, kSessionKeyBlobSize);
    CryptoPP::SHA512().CalculateDigest(receiveDigest.data(), secret, kSessionKeyBlobSize);
    // Build both states before installing either, so a failure changes nothing.
    State send = m_send;
    State receive = m_receive;
    if (!Import(send, sendDigest.data(), kSessionKeyBlobSize) ||
        !Import(receive, receiveDigest.data(), kSessionKeyBlobSize)) {
        return false;
    }
    m_send = std::move(send);
    m_receive = std::move(receive);
    return true;
}

bool CAESEncryption::Import(State& state, const uint8_t* blob, uint32_t length) {
    if (blob == nullptr || length != kSessionKeyBlobSize) {
        FL_LOG(LogLevelInfo, L"Reading session key failed: not enough data");
        return false;
    }
    auto key = std::make_shared<CryptoPP::SecByteBlock>(blob, kKeySize);
    auto iv = std::make_shared<CryptoPP::SecByteBlock>(blob + kKeySize, kIvSize);
    auto cipher = std::make_shared<Cipher>(key->data(), key->size(), iv->data());
    state = State{std::move(cipher), std::move(key), std::move(iv)};
    return true;
}

bool CAESEncryption::Export(const State& state, uint8_t* buffer, uint32_t& length) {
    if (length < kSessionKeyBlobSize || buffer == nullptr || !state.key || !state.iv) return false;
    std::memcpy(buffer, state.key->data(), kKeySize);
    std::memcpy(buffer + kKeySize, state.iv->data(), kIvSize);
    length = kSessionKeyBlobSize;
    return true;
}

bool CAESEncryption::Process(const State& state, uint8_t* buffer, uint32_t length, uint64_t resync) {
    if (!state.cipher) return false;
    if (buffer == nullptr && length > 0) return false;
    if (resync != 0) {
        uint8_t iv[kIvSize];
        std::memcpy(iv, state.iv->data(), kIvSize);
        for (int i = 0; i < 8; ++i) iv[i] = static_cast<uint8_t>(resync >> (8 * i));
        state.cipher->Resynchronize(iv, kIvSize);
    }
    if (length > 0) state.cipher->ProcessData(buffer, buffer, length);
    return true;
}

}  // namespace flhelper
