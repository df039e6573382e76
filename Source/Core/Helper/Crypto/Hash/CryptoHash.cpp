#include "Core/Helper/Crypto/Hash/CryptoHash.h"

#include <cryptopp/cryptlib.h>

#include <utility>

#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"

namespace flencrypt {

CryptoHash::CryptoHash(std::unique_ptr<CryptoPP::HashTransformation> hash) : m_hash(std::move(hash)) {}

CryptoHash::~CryptoHash() = default;

void CryptoHash::UpdateString(const std::string& text) {
    Update(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void CryptoHash::UpdateByteArray(const flstd::ByteArrayTuple& bytes) {
    Update(bytes.second.get(), bytes.first);
}

void CryptoHash::UpdateBuffer(const flstd::ByteArrayWrapper& bytes) {
    Update(bytes.GetData(), bytes.GetLength());
}

void CryptoHash::Update(const uint8_t* data, uint64_t length) {
    if (!m_digest.IsEmpty() || data == nullptr || length == 0) {
        return;
    }
    m_hash->Update(data, static_cast<size_t>(length));
}

flstd::ByteArrayTuple CryptoHash::FinalShared() { return Final().ToByteArrayTuple(false); }

flstd::ByteArrayWrapper CryptoHash::Final() {
    if (m_digest.IsEmpty()) {
        flstd::ByteArrayWrapper digest(static_cast<uint64_t>(m_hash->DigestSize()));
        m_hash->Final(digest.GetData());
        m_digest = std::move(digest);
    }
    return m_digest.DeepCopy();
}

bool CryptoHash::VerifyBytes(const flstd::ByteArrayTuple& expected) {
    return ConstantTimeEquals(Final(), expected);
}

bool CryptoHash::Verify(const flstd::ByteArrayWrapper& expected) {
    return ConstantTimeEquals(Final(), expected);
}

uint32_t CryptoHash::GetDigestSize() const { return m_hash->DigestSize(); }

}  // namespace flencrypt
