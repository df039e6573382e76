#include "Core/Helper/Crypto/Hash/CryptoMAC.h"

#include <cryptopp/cryptlib.h>

#include <utility>

#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"

namespace flencrypt {

CryptoMAC::CryptoMAC(std::unique_ptr<CryptoPP::MessageAuthenticationCode> mac) : m_mac(std::move(mac)) {}

CryptoMAC::~CryptoMAC() = default;

void CryptoMAC::Update(const flstd::ByteArrayWrapper& bytes) { Update(bytes.GetData(), bytes.GetLength()); }

void CryptoMAC::Update(const flstd::ByteArrayTuple& bytes) { Update(bytes.second.get(), bytes.first); }

void CryptoMAC::Update(const uint8_t* data, uint64_t length) {
    if (!m_value.IsEmpty() || data == nullptr || length == 0) {
        return;
    }
    m_mac->Update(data, static_cast<size_t>(length));
}

flstd::ByteArrayWrapper CryptoMAC::Final() {
    if (m_value.IsEmpty()) {
        flstd::ByteArrayWrapper value(static_cast<uint64_t>(m_mac->DigestSize()));
        m_mac->Final(value.GetData());
        m_value = std::move(value);
    }
    return m_value.DeepCopy();
}

bool CryptoMAC::Verify(const flstd::ByteArrayWrapper& expected) {
    return ConstantTimeEquals(Final(), expected);
}

bool CryptoMAC::Verify(const flstd::ByteArrayTuple& expected) {
    return ConstantTimeEquals(Final(), expected);
}

uint32_t CryptoMAC::GetMacSize() const { return m_mac->DigestSize(); }

}  // namespace flencrypt
