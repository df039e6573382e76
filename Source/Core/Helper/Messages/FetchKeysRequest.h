#pragma once

#include <cstdint>
#include <optional>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

// The request for a partner's public keys (the encryption key, the signature key or both) that the client
// sends to the key provider before it sends a session key to that partner or checks one signed by it. The
// answer is read with FetchKeysResponse.
class FetchKeysRequest {
public:
    static constexpr uint8_t CommandClass = 51;
    static constexpr uint8_t CommandType = 7;

    static constexpr uint8_t ParamPartnerId = 1;
    static constexpr uint8_t ParamWantEncryptionKey = 2;
    static constexpr uint8_t ParamWantSignatureKey = 3;

    // No field present: the command carries only its class (and tracking header).
    FetchKeysRequest() = default;
    // All three fields present. A flag asks for its key only when it is 1: (id, 1, 0) asks for the
    // encryption key, (id, 0, 1) for the signature key.
    FetchKeysRequest(int32_t partnerId, int32_t wantEncryptionKey, int32_t wantSignatureKey);

    const std::optional<int32_t>& GetPartnerId() const { return m_partnerId; }
    const std::optional<int32_t>& GetWantEncryptionKey() const { return m_wantEncryptionKey; }
    const std::optional<int32_t>& GetWantSignatureKey() const { return m_wantSignatureKey; }

    // Class 51, type 7 with, for each present field, 1 the partner id (4 bytes), 2 and 3 whether the flag is
    // 1 (one byte each). With tracking a new tracking header (parameter 238) starts a fresh chain of two
    // random ids. The sender adds the command id.
    BCommand ToBCommand(bool withTracking) const;

private:
    std::optional<int32_t> m_partnerId;
    std::optional<int32_t> m_wantEncryptionKey;
    std::optional<int32_t> m_wantSignatureKey;
};

}  // namespace flhelper
