#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Settings/Storage/IStorageEncrypter.h"

namespace fltest {

// A stand-in for the storage encrypter with the same contract and no cryptography: the padded form is a
// 16-byte marker followed by the padded data XOR 0x5A, the unpadded form the zero-filled data XOR 0x33.
// It remembers the key texts it was given and can be told to fail.
class FakeStorageEncrypter : public flsettings::IStorageEncrypter {
public:
    struct State {
        std::mutex mutex;
        std::vector<std::wstring> keyTexts;
        std::atomic<bool> failEncryption{false};
    };

    explicit FakeStorageEncrypter(std::shared_ptr<State> state = std::make_shared<State>())
        : m_state(std::move(state)) {}

    static constexpr uint8_t kMarker = 0xAA;
    static constexpr size_t kBlock = 16;

    flstd::ByteArrayTuple EncryptWithPadding(const std::wstring& keyText,
                                             const flstd::ByteArrayTuple& data) const override {
        Remember(keyText);
        if (m_state->failEncryption) return {0, nullptr};
        std::vector<uint8_t> plain = Bytes(data);
        const size_t pad = kBlock - plain.size() % kBlock;
        plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));
        std::vector<uint8_t> out(kBlock, kMarker);
        for (const uint8_t b : plain) out.push_back(b ^ 0x5A);
        return Tuple(out);
    }

    flstd::ByteArrayTuple EncryptWithoutPadding(const flstd::ByteArrayTuple& data) const override {
        std::vector<uint8_t> plain = Bytes(data);
        plain.resize((plain.size() + kBlock - 1) / kBlock * kBlock, 0);
        for (auto& b : plain) b ^= 0x33;
        return Tuple(plain);
    }

    flstd::ByteArrayTuple DecryptWithPadding(const std::wstring& keyText,
                                             const flstd::ByteArrayTuple& data) const override {
        Remember(keyText);
        const std::vector<uint8_t> in = Bytes(data);
        if (in.empty()) return data;
        if (in.size() % kBlock != 0)
            throw flstd::CException("StorageEncrypter::DecryptWithPadding(): invalid length");
        if (in.size() < 2 * kBlock ||
            !std::all_of(in.begin(), in.begin() + kBlock, [](uint8_t b) { return b == kMarker; })) {
            return {0, nullptr};  // what the real cipher answers for data it cannot decrypt
        }
        std::vector<uint8_t> plain;
        for (size_t i = kBlock; i < in.size(); ++i) plain.push_back(in[i] ^ 0x5A);
        const uint8_t pad = plain.back();
        if (pad == 0 || pad > kBlock) return {0, nullptr};
        plain.resize(plain.size() - pad);
        return Tuple(plain);
    }

    flstd::ByteArrayTuple DecryptWithoutPadding(const flstd::ByteArrayTuple& data) const override {
        std::vector<uint8_t> in = Bytes(data);
        if (in.size() % kBlock != 0) {
            throw flstd::CException("StorageEncrypter::DecryptWithoutPadding(): invalid length");
        }
        for (auto& b : in) b ^= 0x33;
        return Tuple(in);
    }

    flstd::ByteArrayTuple EncryptWithService(const flstd::ByteArrayTuple& data) const override {
        return data;
    }
    flstd::ByteArrayTuple DecryptWithService(const flstd::ByteArrayTuple& data) const override {
        return data;
    }

    static std::vector<uint8_t> Bytes(const flstd::ByteArrayTuple& tuple) {
        return flstd::CopyByteArrayTupleToVector(tuple);
    }
    static flstd::ByteArrayTuple Tuple(const std::vector<uint8_t>& bytes) {
        if (bytes.empty()) return {0, nullptr};
        std::shared_ptr<uint8_t[]> buffer(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), buffer.get());
        return {bytes.size(), buffer};
    }

private:
    void Remember(const std::wstring& keyText) const {
        std::lock_guard lock(m_state->mutex);
        m_state->keyTexts.push_back(keyText);
    }

    std::shared_ptr<State> m_state;
};

}  // namespace fltest
