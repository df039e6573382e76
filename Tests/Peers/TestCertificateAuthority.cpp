#include "Peers/TestCertificateAuthority.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace fltest::peers {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertificatePtr = std::unique_ptr<X509, CertificateDeleter>;
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& what) {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof(text));
    throw std::runtime_error("test certificate authority: " + what + ": " + text);
}

void Check(int result, const std::string& what) {
    if (result <= 0) {
        Fail(what);
    }
}

KeyPtr MakeKey() {
    // EC keys are made in no time, unlike RSA keys, and every TLS stack accepts P-256.
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) {
        Fail("making a key");
    }
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) {
        Fail(std::string("making extension ") + value);
    }
    const int added = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    Check(added, "adding an extension");
}

// A certificate for `key` named `commonName`, valid from yesterday for a month, issued `issuer` (self-signed
// when issuer is null). Extensions are added and the certificate signed afterwards.
CertificatePtr MakeCertificate(EVP_PKEY* key, const std::string& commonName, long serial, X509* issuer) {
    CertificatePtr certificate(X509_new());
    if (!certificate) {
        Fail("allocating a certificate");
    }
    X509* cert = certificate.get();
    Check(X509_set_version(cert, 2), "setting the version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(cert), serial), "setting the serial number");
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), -24L * 3600) != nullptr, "setting notBefore");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600) != nullptr, "setting notAfter");
    Check(X509_set_pubkey(cert, key), "setting the public key");
    X509_NAME* name = X509_get_subject_name(cert);
    Check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("Test peers"), -1, -1, 0),
          "setting the organisation");
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0),
          "setting the common name");
    X509* signer = issuer ? issuer : cert;
    Check(X509_set_issuer_name(cert, X509_get_subject_name(signer)), "setting the issuer");
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    return certificate;
}

void Sign(X509* certificate, EVP_PKEY* key) { Check(X509_sign(certificate, key, EVP_sha256()), "signing"); }

FilePtr OpenForWriting(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "w"));
    if (!file) {
        throw std::runtime_error("test certificate authority: cannot write " + path);
    }
    return file;
}

void WriteCertificate(X509* certificate, const std::string& path) {
    FilePtr file = OpenForWriting(path);
    Check(PEM_write_X509(file.get(), certificate), "writing " + path);
}

void WriteKey(EVP_PKEY* key, const std::string& path) {
    FilePtr file = OpenForWriting(path);
    Check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr), "writing " + path);
}

void WriteEncryptedKey(EVP_PKEY* key, const std::string& path, const std::string& password) {
    FilePtr file = OpenForWriting(path);
    Check(PEM_write_PKCS8PrivateKey(file.get(), key, EVP_aes_256_cbc(), password.c_str(),
                                    static_cast<int>(password.size()), nullptr, nullptr),
          "writing " + path);
}

}  // namespace

struct TestCertificateAuthority::Impl {
    KeyPtr caKey;
    CertificatePtr caCertificate;
    long nextSerial = 1;
    std::map<std::string, ClientIdentity> clients;
};

TestCertificateAuthority::TestCertificateAuthority() : m_impl(std::make_unique<Impl>()) {
    m_caFile = m_dir.Path() + "/test-ca.pem";
    m_serverCertFile = m_dir.Path() + "/server-cert.pem";
    m_serverKeyFile = m_dir.Path() + "/server-key.pem";

    m_impl->caKey = MakeKey();
    m_impl->caCertificate =
        MakeCertificate(m_impl->caKey.get(), "Test peers CA", m_impl->nextSerial++, nullptr);
    X509* ca = m_impl->caCertificate.get();
    AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    Sign(ca, m_impl->caKey.get());
    WriteCertificate(ca, m_caFile);

    KeyPtr serverKey = MakeKey();
    CertificatePtr server = MakeCertificate(serverKey.get(), "localhost", m_impl->nextSerial++, ca);
    AddExtension(server.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server.get(), ca, NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    Sign(server.get(), m_impl->caKey.get());
    WriteCertificate(server.get(), m_serverCertFile);
    WriteKey(serverKey.get(), m_serverKeyFile);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

TlsServerConfig TestCertificateAuthority::ServerConfig(bool requireClientCertificate) const {
    TlsServerConfig config;
    config.certificateFile = m_serverCertFile;
    config.keyFile = m_serverKeyFile;
    if (requireClientCertificate) {
        config.clientCaFile = m_caFile;
    }
    return config;
}

TestCertificateAuthority::ClientIdentity TestCertificateAuthority::MakeClientIdentity(
    const std::string& name, const std::string& password) {
    const auto known = m_impl->clients.find(name);
    if (known != m_impl->clients.end()) {
        return known->second;
    }
    if (password.empty()) {
        throw std::invalid_argument("test certificate authority: a client key needs a password");
    }
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
        throw std::invalid_argument("test certificate authority: client name must be a plain file name part");
    }
    X509* ca = m_impl->caCertificate.get();
    KeyPtr key = MakeKey();
    CertificatePtr client = MakeCertificate(key.get(), name, m_impl->nextSerial++, ca);
    AddExtension(client.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(client.get(), ca, NID_key_usage, "critical,digitalSignature");
    AddExtension(client.get(), ca, NID_ext_key_usage, "clientAuth");
    Sign(client.get(), m_impl->caKey.get());

    ClientIdentity identity;
    identity.certificateFile = m_dir.Path() + "/client-" + name + "-cert.pem";
    identity.keyFile = m_dir.Path() + "/client-" + name + "-key.pem";
    identity.password = password;
    WriteCertificate(client.get(), identity.certificateFile);
    WriteEncryptedKey(key.get(), identity.keyFile, password);
    m_impl->clients.emplace(name, identity);
    return identity;
}

}  // namespace fltest::peers
