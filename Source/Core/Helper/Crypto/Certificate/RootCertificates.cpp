#include "Core/Helper/Crypto/Certificate/RootCertificates.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"
#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"
#include "Core/Helper/Crypto/Certificate/CertificationAuthority.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace flencrypt {
namespace {

struct RootState {
    std::mutex mutex;
    // Index 0 production, 1 test; null until read successfully.
    std::unique_ptr<const Certificate> roots[2];
    // Roots forgotten by the test reset stay alive, so references handed out earlier remain usable.
    std::vector<std::unique_ptr<const Certificate>> retired;
};

RootState& GetRootState() {
    static RootState* state = new RootState();  // never destroyed: usable until the process ends
    return *state;
}

const Certificate& GetInvalidCertificate() {
    static const Certificate* invalid = new Certificate();
    return *invalid;
}

// The root certificate of the key material when it is a valid self-signed CA certificate.
std::optional<Certificate> LoadRootCertificate(bool useTestKeys) {
    const std::wstring name = flstd::Utf8ToWide(KeyMaterial::RootCertificateName(useTestKeys));
    const auto bytes = KeyMaterial::GetRootCertificate(useTestKeys);
    if (!bytes || bytes->empty()) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"GetBuiltInRootCertificate: no root certificate %1% in the key material") % name);
        return std::nullopt;
    }
    Certificate certificate(flstd::ByteArrayWrapper(bytes->data(), bytes->size()));
    CertificateValidatorCA validator;
    if (!CertificateVerifier::Verify(certificate, certificate, validator)) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"GetBuiltInRootCertificate: %1% is not a valid self-signed root certificate") %
                name);
        return std::nullopt;
    }
    return certificate;
}

}  // namespace

const Certificate& GetBuiltInRootCertificate(bool useTestKeys) {
    RootState& state = GetRootState();
    std::lock_guard lock(state.mutex);
    std::unique_ptr<const Certificate>& slot = state.roots[useTestKeys ? 1 : 0];
    if (!slot) {
        auto loaded = LoadRootCertificate(useTestKeys);
        if (!loaded) return GetInvalidCertificate();
        slot = std::make_unique<const Certificate>(std::move(*loaded));
    }
    return *slot;
}

void ResetBuiltInRootCertificatesForTests() {
    RootState& state = GetRootState();
    std::lock_guard lock(state.mutex);
    for (auto& slot : state.roots) {
        if (slot) state.retired.push_back(std::move(slot));
    }
}

CertificateData CreateRootCertificate(std::shared_ptr<ICryptoKey> key) {
    if (!key) key = std::make_shared<CryptoKeyRSA>(true, RandomSource(), 2048);
    if (!key->IsDecryptionKey()) {
        throw CryptoException("CreateRootCertificate: the key holds no private part",
                              CryptoError::InvalidKey);
    }
    CertificateMutable building;
    building.SetCertificateType(CertificateType::CERT_CA);
    building.SetCertificateID(GenerateRandomUuid());
    building.SetPublicKey(*key);
    Certificate unsignedRoot;
    unsignedRoot.AssignFromMutable(building);

    // Signing names the root itself as signer, which adds 8 to the signed ids: 1, 2, 3, 8, 9.
    CertificateValidatorCA validator;
    CertificateData data;
    data.certificate = CertificationAuthority(unsignedRoot, key).SignCertificate(unsignedRoot, validator);
    data.privateKey = std::move(key);
    return data;
}

}  // namespace flencrypt
