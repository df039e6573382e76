#pragma once

#include <memory>
#include <string>

#include "Peers/TlsServerConfig.h"
#include "Support/TemporaryDirectory.h"

namespace fltest::peers {

// A certificate authority made for the tests when constructed: its key and certificate, and a server
// certificate for "localhost", 127.0.0.1 and ::1 signed by it, are written as PEM files into a fresh
// temporary directory that goes away with the object. Nothing is taken from or installed into the system.
class TestCertificateAuthority {
public:
    // A client certificate signed by this CA with its key encrypted under a password.
    struct ClientIdentity {
        std::string certificateFile;
        std::string keyFile;  // PEM, encrypted with `password`
        std::string password;
    };

    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    const std::string& Directory() const { return m_dir.Path(); }
    // The CA certificate: what a client passes as its trusted CA file.
    const std::string& CaFile() const { return m_caFile; }
    const std::string& ServerCertificateFile() const { return m_serverCertFile; }
    const std::string& ServerKeyFile() const { return m_serverKeyFile; }

    // Configuration for a TLS peer using the server certificate; with requireClientCertificate the peer
    // demands a client certificate issued by this CA.
    TlsServerConfig ServerConfig(bool requireClientCertificate = false) const;

    // Makes (once per name) a client certificate with common name `name` and its key encrypted with
    // `password`.
    ClientIdentity MakeClientIdentity(const std::string& name, const std::string& password);

private:
    struct Impl;

    TemporaryDirectory m_dir;
    std::unique_ptr<Impl> m_impl;
    std::string m_caFile;
    std::string m_serverCertFile;
    std::string m_serverKeyFile;
};

}  // namespace fltest::peers
