#include "Core/Helper/Crypto/Certificate/CertificateMachine.h"

namespace flencrypt {

CertificateMachine::CertificateMachine(const flstd::ByteArrayWrapper& bytes) : Certificate(bytes) {
    KeepOnlyMachine();
}

CertificateMachine::CertificateMachine(const Certificate& certificate) : Certificate(certificate) {
    KeepOnlyMachine();
}

void CertificateMachine::KeepOnlyMachine() {
    if (IsValid() && GetCertificateType().value != CertificateType::CERT_MACHINE) MakeInvalid();
}

SignedField<flhelper::CorvaneID> CertificateMachine::GetCorvaneID() const {
    ThrowIfInvalid("CertificateMachine::GetCorvaneID");
    const auto [length, value] = m_command->GetParamUInt32(ParamCorvaneID);
    return {flhelper::CorvaneID(length == 4 ? value : 0), IsFieldSigned(ParamCorvaneID)};
}

SignedField<std::vector<uint32_t>> CertificateMachine::GetProviderIDs() const {
    ThrowIfInvalid("CertificateMachine::GetProviderIDs");
    const flstd::ByteArrayWrapper bytes = m_command->GetParam(ParamProviderIDs);
    std::vector<uint32_t> ids;
    const uint64_t count = bytes.GetLength() / 4;
    ids.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes.GetData() + i * 4;
        ids.push_back(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                      (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
    }
    return {std::move(ids), IsFieldSigned(ParamProviderIDs)};
}

std::wstring CertificateMachine::ToString() const {
    std::wstring text = Certificate::ToString();
    if (!IsValid()) return text + L" No Machine Data";
    text += L" CorvaneID: " + GetCorvaneID().value.ToString() + SignedMark(ParamCorvaneID);
    text += L" AdditionalIDs: [ ";
    for (uint32_t id : GetProviderIDs().value) text += std::to_wstring(id) + L" ";
    text += L"]" + SignedMark(ParamProviderIDs);
    return text;
}

}  // namespace flencrypt
