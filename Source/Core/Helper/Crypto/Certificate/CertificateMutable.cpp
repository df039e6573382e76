#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"

#include <utility>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"

namespace flencrypt {
namespace {

flstd::ByteArrayWrapper UInt32Bytes(uint32_t value) {
    flstd::ByteArrayWrapper bytes(4);
    for (int i = 0; i < 4; ++i) bytes.GetData()[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

flstd::ByteArrayWrapper UuidBytes(const boost::uuids::uuid& id) {
    return flstd::ByteArrayWrapper(id.data, id.size());
}

}  // namespace

CertificateMutable::CertificateMutable() {
    auto command = std::make_shared<flhelper::BCommand>(CommandType, CommandClass);
    command->AddParamUInt8(ParamSignedFields, ParamSignedFields);
    m_command = std::move(command);
    m_signedIds = {ParamSignedFields};
}

CertificateMutable::CertificateMutable(const Certificate& certificate)
    : Certificate(certificate.Serialize()) {
    if (IsValid()) MarkFieldSigned(ParamSignedFields);
}

std::shared_ptr<flhelper::BCommand> CertificateMutable::CopyCommand() const {
    return std::make_shared<flhelper::BCommand>(*m_command);
}

void CertificateMutable::RemoveSignature(flhelper::BCommand& command) {
    command.RemoveParam(ParamSignature);
    m_signed = false;
}

void CertificateMutable::MarkFieldSigned(uint8_t id) {
    ThrowIfInvalid("CertificateMutable::MarkFieldSigned");
    if (!m_signedIds.insert(id).second) return;
    auto command = CopyCommand();
    const std::vector<uint8_t> list(m_signedIds.begin(), m_signedIds.end());
    command->AddParam(ParamSignedFields, list.data(), list.size());
    // A signature covers the list itself, so any earlier signature no longer fits; a signature that did not
    // count (a list without 9) must not start counting now either.
    RemoveSignature(*command);
    m_command = std::move(command);
}

void CertificateMutable::SetSignedParam(uint8_t id, const flstd::ByteArrayWrapper& bytes) {
    ThrowIfInvalid("CertificateMutable::SetSignedParam");
    MarkFieldSigned(id);
    if (m_command->HasParam(id) && m_command->GetParam(id) == bytes)
        return;  // unchanged: the signature holds
    auto command = CopyCommand();
    if (bytes.IsEmpty()) {
        command->AddEmptyParam(id);
    } else {
        command->AddParamBufferCopy(id, bytes);
    }
    // The signature covered the old bytes.
    if (m_signed) RemoveSignature(*command);
    m_command = std::move(command);
}

void CertificateMutable::SetCertificateID(const boost::uuids::uuid& id) {
    SetSignedParam(ParamCertificateID, UuidBytes(id));
}

void CertificateMutable::SetPublicKey(const ICryptoKey& key) {
    const flstd::ByteArrayWrapper exported = key.ExportPublicKey();
    // Import first, so that a key that is not an RSA key changes nothing.
    auto imported = std::make_shared<CryptoKeyRSA>(exported);
    SetSignedParam(ParamPublicKey, exported);
    m_publicKey = std::move(imported);
}

void CertificateMutable::SetCertificateType(CertificateType type) {
    SetSignedParam(ParamCertificateType, UInt32Bytes(static_cast<uint32_t>(type)));
}

void CertificateMutable::SetCorvaneID(flhelper::CorvaneID id) {
    SetSignedParam(ParamCorvaneID, UInt32Bytes(id.GetValue()));
}

void CertificateMutable::SetProviderIDs(const std::vector<uint32_t>& ids) {
    flstd::ByteArrayWrapper bytes(static_cast<uint64_t>(ids.size()) * 4);
    for (size_t i = 0; i < ids.size(); ++i) {
        for (int b = 0; b < 4; ++b) bytes.GetData()[i * 4 + b] = static_cast<uint8_t>(ids[i] >> (8 * b));
    }
    SetSignedParam(ParamProviderIDs, bytes);
}

void CertificateMutable::SetSignerID(const boost::uuids::uuid& id) {
    SetSignedParam(ParamSignerID, UuidBytes(id));
}

void CertificateMutable::SetCertificateFlags(CertificateFlags flags) {
    const uint8_t bits = static_cast<uint8_t>(flags.GetBits());
    SetSignedParam(ParamCertificateFlags, flstd::ByteArrayWrapper(&bits, 1));
}

void CertificateMutable::SetSignature(const flstd::ByteArrayWrapper& signature) {
    ThrowIfInvalid("CertificateMutable::SetSignature");
    auto command = CopyCommand();
    if (signature.IsEmpty()) {
        command->RemoveParam(ParamSignature);
    } else {
        command->AddParamBufferCopy(ParamSignature, signature);
    }
    m_command = std::move(command);
    m_signed = !signature.IsEmpty() && m_signedIds.count(ParamSignedFields) != 0;
}

}  // namespace flencrypt
