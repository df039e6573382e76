#include "Core/Helper/Crypto/Srp/SRP.h"

#include <cryptopp/misc.h>
#include <cryptopp/modarith.h>
#include <cryptopp/secblock.h>

#include <utility>

#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_512.h"
#include "Core/Helper/Crypto/Keys/AutoSeededPoolRandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flencrypt {
namespace {

// RFC 5054, Appendix A, the 2048-bit group.
constexpr const char* kGroupModulusHex =
    "AC6BDB41324A9A9BF166DE5E1389582FAF72B6651987EE07FC3192943DB56050A37329CBB4A099ED8193E0757767A13D"
    "D52312AB4B03310DCD7F48A9DA04FD50E8083969EDB767B0CF6095179A163AB3661A05FBD5FAAAE82918A9962F0B93B8"
    "55F97993EC975EEAA80D740ADBF4FF747359D041D5C33EA71D281E446B14773BCA97B43A23FB801676BD207A436C6481"
    "F1D2B9078717461A5B9D32E688F87748544523B524B0D57D5EA77A2775D2ECFA032CFBDBF52FB37861602790"
    "04E57AE6AF874E7303CE53299CCC041C7BC308D82A5698F3A8D0C38271AE35F8E9DBFBB694B5C803D89F7AE4"
    "35DE236D525F54759B65E372FCD68EF20FA7111F9E4AFF73h";

struct Group {
    CryptoPP::Integer modulus{kGroupModulusHex};
    CryptoPP::Integer generator{2L};
};

const Group& GetGroup() {
    static const Group* group = new Group();  // built once (thread-safe static), kept for the process
    return *group;
}

CryptoPP::Integer FromBytes(const flstd::ByteArrayWrapper& bytes) {
    if (bytes.IsEmpty()) return CryptoPP::Integer::Zero();
    return CryptoPP::Integer(bytes.GetData(), static_cast<size_t>(bytes.GetLength()),
                             CryptoPP::Integer::UNSIGNED, CryptoPP::BIG_ENDIAN_ORDER);
}

flstd::ByteArrayWrapper ToBytes(const CryptoPP::Integer& value) {
    const size_t size = value.MinEncodedSize(CryptoPP::Integer::UNSIGNED);
    flstd::ByteArrayWrapper bytes(static_cast<uint64_t>(size));
    value.Encode(bytes.GetData(), size, CryptoPP::Integer::UNSIGNED);
    return bytes;
}

void Wipe(flstd::ByteArrayWrapper& bytes) {
    if (!bytes.IsEmpty()) CryptoPP::SecureWipeBuffer(bytes.GetData(), static_cast<size_t>(bytes.GetLength()));
}

// UTF-8 of the text; a text that has no UTF-8 form is refused rather than turned into an empty string.
std::string ToUtf8(const std::wstring& text, const char* what) {
    boost::system::error_code error;
    std::string utf8 = flstd::WideToUtf8Strict(text, error);
    if (error) {
        throw CryptoException(std::string("SRP::CreatePasswordValue: ") + what + " is not valid text",
                              CryptoError::FormatError);
    }
    return utf8;
}

void CheckLabels(const SRP::ExtraKeyMap& extraKeys, const char* operation) {
    for (const auto& entry : extraKeys) {
        if (entry.first.empty()) {
            throw CryptoException(std::string(operation) + ": empty label for an extra key",
                                  CryptoError::InvalidOperation);
        }
    }
}

// K0 = H(S); each extra key = H(K0 | label); the session key = the first 32 bytes of H(K0).
flstd::ByteArrayWrapper DeriveKeys(const CryptoPP::Integer& sharedSecret, SRP::ExtraKeyMap& extraKeys) {
    flstd::ByteArrayWrapper secretBytes = ToBytes(sharedSecret);
    CryptoHashSHA2_512 firstHash;
    firstHash.UpdateBuffer(secretBytes);
    Wipe(secretBytes);
    flstd::ByteArrayWrapper k0 = firstHash.Final();

    for (auto& [label, value] : extraKeys) {
        CryptoHashSHA2_512 labelHash;
        labelHash.UpdateBuffer(k0);
        labelHash.UpdateString(label);
        value = labelHash.Final();
    }

    CryptoHashSHA2_512 sessionHash;
    sessionHash.UpdateBuffer(k0);
    Wipe(k0);
    flstd::ByteArrayWrapper digest = sessionHash.Final();
    flstd::ByteArrayWrapper sessionKey(digest.GetData(), SRP::SessionKeySize);
    Wipe(digest);
    return sessionKey;
}

}  // namespace

SRP::SRP() : SRP(std::shared_ptr<const IRandomSource>()) {}

SRP::SRP(std::wstring password) : SRP(std::move(password), nullptr) {}

SRP::SRP(std::shared_ptr<const IRandomSource> randomSource) : SRP(std::wstring(), std::move(randomSource)) {}

SRP::SRP(std::wstring password, std::shared_ptr<const IRandomSource> randomSource)
    : m_password(std::move(password)),
      m_randomSource(randomSource ? std::move(randomSource)
                                  : std::make_shared<const AutoSeededPoolRandomSource>()) {}

SRP::~SRP() {
    // The password should not outlive the exchange in freed memory.
    if (!m_password.empty()) {
        CryptoPP::SecureWipeBuffer(reinterpret_cast<uint8_t*>(m_password.data()),
                                   m_password.size() * sizeof(wchar_t));
    }
}

const CryptoPP::Integer& SRP::GetGroupModulus() { return GetGroup().modulus; }

const CryptoPP::Integer& SRP::GetGroupGenerator() { return GetGroup().generator; }

CryptoPP::Integer SRP::CreatePasswordValue(const flstd::ByteArrayWrapper& salt, const std::wstring& identity,
                                           const std::wstring& password) {
    if (salt.IsEmpty()) {
        throw CryptoException("SRP::CreatePasswordValue: invalid salt size", CryptoError::InvalidSize);
    }
    std::string text = ToUtf8(identity, "the identity");
    text += ':';
    std::string passwordText = ToUtf8(password, "the password");
    text += passwordText;
    CryptoPP::SecureWipeBuffer(reinterpret_cast<uint8_t*>(passwordText.data()), passwordText.size());

    CryptoHashSHA2_512 inner;
    inner.UpdateString(text);
    CryptoPP::SecureWipeBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    flstd::ByteArrayWrapper innerDigest = inner.Final();

    CryptoHashSHA2_512 outer;
    outer.UpdateBuffer(salt);
    outer.UpdateBuffer(innerDigest);
    Wipe(innerDigest);
    flstd::ByteArrayWrapper digest = outer.Final();
    CryptoPP::Integer x(digest.GetData(), PasswordValueSize, CryptoPP::Integer::UNSIGNED,
                        CryptoPP::BIG_ENDIAN_ORDER);
    Wipe(digest);
    return x;
}

flstd::ByteArrayWrapper SRP::CreatePasswordVerifier(const flstd::ByteArrayWrapper& salt,
                                                    const std::wstring& identity,
                                                    const std::wstring& password) {
    if (password.empty()) {
        throw CryptoException("SRP::CreatePasswordVerifier: SRP with empty password",
                              CryptoError::EmptyPassword);
    }
    const CryptoPP::Integer x = CreatePasswordValue(salt, identity, password);
    const Group& group = GetGroup();
    const CryptoPP::ModularArithmetic arithmetic(group.modulus);
    return ToBytes(arithmetic.Exponentiate(group.generator, x));
}

flstd::ByteArrayWrapper SRP::GenerateSalt() {
    flhelper::FLAutoSeededRandomPool pool;
    flstd::ByteArrayWrapper salt(static_cast<uint64_t>(SaltSize));
    pool.GenerateBlock(salt.GetData(), SaltSize);
    return salt;
}

flstd::ByteArrayWrapper SRP::GenerateEphemeral(const CryptoPP::Integer& addend) {
    const Group& group = GetGroup();
    const CryptoPP::ModularArithmetic arithmetic(group.modulus);
    const auto generator = m_randomSource->CreateGenerator();
    for (;;) {
        CryptoPP::Integer secret(*generator, CryptoPP::Integer::Two(), group.modulus);
        const CryptoPP::Integer value =
            arithmetic.Add(arithmetic.Exponentiate(group.generator, secret), addend % group.modulus);
        if (!value.IsZero()) {
            m_secret = std::move(secret);
            m_hasSecret = true;
            return ToBytes(value);
        }
    }
}

flstd::ByteArrayWrapper SRP::GenerateClientKey() { return GenerateEphemeral(CryptoPP::Integer::Zero()); }

uint32_t SRP::ComputeScramblingValue(const flstd::ByteArrayWrapper& serverKey) {
    CryptoHashSHA2_512 hash;
    hash.UpdateBuffer(serverKey);
    const flstd::ByteArrayWrapper digest = hash.Final();
    const uint8_t* d = digest.GetData();
    return (static_cast<uint32_t>(d[0]) << 24) | (static_cast<uint32_t>(d[1]) << 16) |
           (static_cast<uint32_t>(d[2]) << 8) | static_cast<uint32_t>(d[3]);
}

uint32_t SRP::ScramblingValue(const flstd::ByteArrayWrapper& serverKey) const {
    return m_scramblingValueForTests ? *m_scramblingValueForTests : ComputeScramblingValue(serverKey);
}

std::optional<flstd::ByteArrayWrapper> SRP::ComputeClientSessionKey(const flstd::ByteArrayWrapper& serverKey,
                                                                    const flstd::ByteArrayWrapper& salt,
                                                                    const std::wstring& identity,
                                                                    ExtraKeyMap& extraKeys) {
    CheckLabels(extraKeys, "SRP::ComputeClientSessionKey");
    if (!m_hasSecret) {
        throw CryptoException("SRP::ComputeClientSessionKey: no client key generated",
                              CryptoError::InvalidOperation);
    }
    const Group& group = GetGroup();
    const CryptoPP::Integer b = FromBytes(serverKey) % group.modulus;
    if (b.IsZero()) return std::nullopt;

    const CryptoPP::Integer x = CreatePasswordValue(salt, identity, m_password);
    const uint32_t u = ScramblingValue(serverKey);
    // With u = 0 the password would drop out of the exponent.
    if (u == 0) return std::nullopt;

    const CryptoPP::ModularArithmetic arithmetic(group.modulus);
    const CryptoPP::Integer base = arithmetic.Subtract(b, arithmetic.Exponentiate(group.generator, x));
    const CryptoPP::Integer exponent =
        m_secret + CryptoPP::Integer(CryptoPP::Integer::POSITIVE, static_cast<CryptoPP::lword>(u)) * x;
    const CryptoPP::Integer sharedSecret = arithmetic.Exponentiate(base, exponent);
    return DeriveKeys(sharedSecret, extraKeys);
}

std::optional<flstd::ByteArrayWrapper> SRP::ComputeClientProof(const flstd::ByteArrayWrapper& serverKey,
                                                               const flstd::ByteArrayWrapper& salt,
                                                               const std::wstring& identity) {
    ExtraKeyMap none;
    return ComputeClientSessionKey(serverKey, salt, identity, none);
}

std::optional<SRP::ServerSession> SRP::ComputeServerSessionKey(const flstd::ByteArrayWrapper& clientKey,
                                                               const flstd::ByteArrayWrapper& verifier,
                                                               ExtraKeyMap& extraKeys) {
    CheckLabels(extraKeys, "SRP::ComputeServerSessionKey");
    const Group& group = GetGroup();
    const CryptoPP::Integer a = FromBytes(clientKey) % group.modulus;
    if (a.IsZero()) return std::nullopt;
    const CryptoPP::Integer v = FromBytes(verifier) % group.modulus;
    if (v.IsZero()) return std::nullopt;

    ServerSession session;
    session.serverKey = GenerateEphemeral(v);
    const uint32_t u = ScramblingValue(session.serverKey);
    if (u == 0) return std::nullopt;

    const CryptoPP::ModularArithmetic arithmetic(group.modulus);
    const CryptoPP::Integer base = arithmetic.Multiply(
        a, arithmetic.Exponentiate(
               v, CryptoPP::Integer(CryptoPP::Integer::POSITIVE, static_cast<CryptoPP::lword>(u))));
    const CryptoPP::Integer sharedSecret = arithmetic.Exponentiate(base, m_secret);
    session.sessionKey = DeriveKeys(sharedSecret, extraKeys);
    return session;
}

}  // namespace flencrypt
