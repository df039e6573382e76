#pragma once

#include <string>

namespace fltest::peers {

// Makes a peer speak TLS. Files are PEM.
struct TlsServerConfig {
    std::string certificateFile;  // server certificate (chain)
    std::string keyFile;          // its private key, not encrypted
    // When not empty, the peer requires a client certificate issued by this CA and refuses the handshake
    // without one.
    std::string clientCaFile;
};

}  // namespace fltest::peers
