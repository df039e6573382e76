#include "Core/Helper/Crypto/Certificate/Certificate.h"

#include <algorithm>
#include <utility>

#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/KeyType.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/CryptoErrors/SecureNetworkException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace flencrypt {
namespace {

boost::uuids::uuid ReadUuid(const flhelper::BCommand& command, uint8_t id) {
    const auto [length, value] = command.GetParamUuid(id);
    if (length == 0) return boost::uuids::uuid{};
    return value;
}

void LogInvalidPublicKey(const std::exception& exception) {
    if (GetLogLevel() <= LogLevelError)
        LogException(L"Certificate::Certificate: Invalid public key:", exception);
}

}  // namespace

Certificate::Certificate() = default;

Certificate::Certificate(const flstd::ByteArrayWrapper& bytes) {
    auto command = std::make_shared<flhelper::BCommand>();
    try {
        command->DeserializeByteArray(bytes);
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) {
            LogException(L"Certificate::Certificate, error parsing Certificate", exception);
        }
    }
    ReadFromCommand(std::move(command));
}

Certificate::Certificate(const Certificate& other) {
    if (other.IsValid()) {
        m_command = other.m_command;
        m_publicKey = other.m_publicKey;
        m_signedIds = other.m_signedIds;
        m_signed = other.m_signed;
    }
}

Certificate& Certificate::operator=(const Certificate& other) {
    if (this == &other) return *this;
    if (other.IsValid()) {
        m_command = other.m_command;
        m_publicKey = other.m_publicKey;
        m_signedIds = other.m_signedIds;
        m_signed = other.m_signed;
    } else {
        MakeInvalid();
    }
    return *this;
}

Certificate::~Certificate() = default;

bool Certificate::IsValid() const {
    return m_command != nullptr && m_command->GetCommandClass() == CommandClass &&
           m_command->GetCommandType() == CommandType;
}

bool Certificate::IsFieldSigned(uint8_t id) const { return m_signed && m_signedIds.count(id) != 0; }

void Certificate::ThrowIfInvalid(const char* name) const {
    if (!IsValid()) throw SecureNetworkException(std::string(name) + ": !IsValid()");
}

void Certificate::MakeInvalid() {
    m_command.reset();
    m_publicKey.reset();
    m_signedIds.clear();
    m_signed = false;
}

void Certificate::ReadFromCommand(std::shared_ptr<const flhelper::BCommand> command) {
    MakeInvalid();
    if (!command || command->GetCommandClass() != CommandClass || command->GetCommandType() != CommandType) {
        return;
    }
    std::shared_ptr<CryptoKeyRSA> key;
    if (command->HasParam(ParamPublicKey)) {
        try {
            key = std::make_shared<CryptoKeyRSA>(command->GetParam(ParamPublicKey));
        } catch (const CryptoException& exception) {
            LogInvalidPublicKey(exception);
            return;
        } catch (const std::exception& exception) {
            // The key reader reports its failures as CryptoException; anything else must not escape a
            // constructor that never throws either.
            LogInvalidPublicKey(exception);
            return;
        }
    }
    const std::vector<uint8_t> ids = GetSignedFieldIds(*command, ParamSignedFields);
    m_signedIds = std::set<uint8_t>(ids.begin(), ids.end());
    m_signed = !command->GetParam(ParamSignature).IsEmpty() && m_signedIds.count(ParamSignedFields) != 0;
    m_publicKey = std::move(key);
    m_command = std::move(command);
}

flstd::ByteArrayWrapper Certificate::Serialize() const {
    ThrowIfInvalid("Certificate::Serialize");
    return m_command->Serialize();
}

SignedField<boost::uuids::uuid> Certificate::GetCertificateID() const {
    ThrowIfInvalid("GetCertificateID");
    return {ReadUuid(*m_command, ParamCertificateID), IsFieldSigned(ParamCertificateID)};
}

SignedField<std::shared_ptr<CryptoKeyRSA>> Certificate::GetPublicKey() const {
    ThrowIfInvalid("GetPublicKey");
    return {m_publicKey, IsFieldSigned(ParamPublicKey)};
}

SignedField<CertificateType> Certificate::GetCertificateType() const {
    ThrowIfInvalid("GetCertificateType");
    const auto [length, value] = m_command->GetParamUInt32(ParamCertificateType);
    return {length == 4 ? static_cast<CertificateType>(value) : CertificateType::CERT_INVALID,
            IsFieldSigned(ParamCertificateType)};
}

SignedField<boost::uuids::uuid> Certificate::GetSignerID() const {
    ThrowIfInvalid("GetSignerID");
    return {ReadUuid(*m_command, ParamSignerID), IsFieldSigned(ParamSignerID)};
}

SignedField<std::vector<uint8_t>> Certificate::GetSingedFields() const {
    ThrowIfInvalid("GetSingedFields");
    return {GetSignedFieldIds(*m_command, ParamSignedFields), IsFieldSigned(ParamSignedFields)};
}

flstd::ByteArrayWrapper Certificate::GetSignature() const {
    ThrowIfInvalid("GetSignature");
    return m_command->GetParam(ParamSignature);
}

SignedField<CertificateFlags> Certificate::GetCertificateFlags() const {
    ThrowIfInvalid("GetCertificateFlags");
    const flstd::ByteArrayWrapper bytes = m_command->GetParam(ParamCertificateFlags);
    const uint8_t bits = bytes.IsEmpty() ? 0 : static_cast<uint8_t>(bytes.GetData()[0] & 3);
    return {CertificateFlags::FromBits(bits), IsFieldSigned(ParamCertificateFlags)};
}

flstd::ByteArrayWrapper Certificate::GetSignableBytes() const {
    ThrowIfInvalid("GetSignableBytes");
    try {
        return GetSignableRepresentation(*m_command, ParamSignedFields);
    } catch (const CryptoException& exception) {
        throw SecureNetworkException(exception.what());
    }
}

std::wstring Certificate::SignedMark(uint8_t id) const { return IsFieldSigned(id) ? L"(s)" : L"(u)"; }

std::wstring Certificate::ToString() const {
    if (!IsValid()) return L"Invalid Certificate";
    std::wstring text = L" Certificate: Type: " + CertificateTypeName(GetCertificateType().value) +
                        SignedMark(ParamCertificateType);
    text += L" ID: " + UuidToString(GetCertificateID().value, UuidFormPlain) + SignedMark(ParamCertificateID);
    text += L" Signer: " + UuidToString(GetSignerID().value, UuidFormPlain) + SignedMark(ParamSignerID);
    text += L" Signed Fields:";
    bool first = true;
    for (uint8_t id : GetSingedFields().value) {
        if (!first) text += L",";
        first = false;
        text += std::to_wstring(id);
    }
    text += SignedMark(ParamSignedFields);
    const KeyType keyType = m_publicKey ? m_publicKey->GetKeyType() : KeyType::Undefined;
    const bool wrapping = m_publicKey && m_publicKey->IsWrappingKey();
    text += L" Key: Type:" + flstd::Utf8ToWide(KeyTypeName(keyType)) + L" Wrap: " + (wrapping ? L"1" : L"0") +
            SignedMark(ParamPublicKey);
    text += L" Flags: [" + CertificateFlagsToString(GetCertificateFlags().value) + L"]" +
            SignedMark(ParamCertificateFlags);
    return text;
}

void Certificate::AssignFromMutable(const CertificateMutable& mutableCertificate) {
    ReadFromCommand(mutableCertificate.m_command);
}

std::vector<uint8_t> Certificate::GetSignedFieldIds(const flhelper::BCommand& command, uint8_t listParamId) {
    return ReadSignedFieldIds(command, listParamId);
}

}  // namespace flencrypt
