#include "Core/Helper/Crypto/Certificate/CertificateTestSupport.h"

#include <map>
#include <mutex>

#include "Core/Helper/Crypto/Certificate/CertificateCreatorMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"
#include "Core/Helper/Crypto/Certificate/CertificationAuthority.h"
#include "Core/Helper/Crypto/Certificate/RootCertificates.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace fltest {

const std::shared_ptr<flencrypt::CryptoKeyRSA>& SharedWrappingKey(int index) {
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<flencrypt::CryptoKeyRSA>> keys;
    std::lock_guard lock(mutex);
    auto& key = keys[index];
    if (!key) key = std::make_shared<flencrypt::CryptoKeyRSA>(true, flencrypt::RandomSource(), 2048);
    return key;
}

const flencrypt::CertificateData& SharedRootCertificate(int index) {
    static std::mutex mutex;
    static std::map<int, flencrypt::CertificateData> roots;
    const auto& key = SharedWrappingKey(100 + index);
    std::lock_guard lock(mutex);
    auto found = roots.find(index);
    if (found == roots.end()) found = roots.emplace(index, flencrypt::CreateRootCertificate(key)).first;
    return found->second;
}

flencrypt::Certificate MakeSignedMachineCertificate(uint32_t corvaneId,
                                                    const std::vector<uint32_t>& providerIds, int keyIndex) {
    flencrypt::CertificateCreatorMachine creator(flhelper::CorvaneID(corvaneId), providerIds);
    const flencrypt::CertificateData data = creator.CreateCertificate(false, SharedWrappingKey(keyIndex));
    const auto validator = creator.CreateValidator();
    const flencrypt::CertificateData& root = SharedRootCertificate(0);
    return flencrypt::CertificationAuthority(root.certificate, root.privateKey)
        .SignCertificate(data.certificate, *validator);
}

const flencrypt::CertificateData& SharedSelfSignedMachineCertificate() {
    static const flencrypt::CertificateData data =
        flencrypt::CertificateCreatorMachine(flhelper::CorvaneID(1234), {}).CreateCertificate(true, nullptr);
    return data;
}

flhelper::BCommand CommandOf(const flencrypt::Certificate& certificate) {
    flhelper::BCommand command;
    command.DeserializeByteArray(certificate.Serialize());
    return command;
}

flencrypt::Certificate ChangeCommand(const flencrypt::Certificate& certificate,
                                     const std::function<void(flhelper::BCommand&)>& change) {
    flhelper::BCommand command = CommandOf(certificate);
    change(command);
    return flencrypt::Certificate(command.Serialize());
}

}  // namespace fltest
