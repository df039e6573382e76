#pragma once

#include <cstdint>
#include <optional>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The key provider's answer to a FetchKeysRequest (class 51, type 8): an error code (1 = success, other
// values are errors the caller maps) and the partner's encryption key and signature key when it sent them.
class FetchKeysResponse {
public:
    static constexpr uint8_t CommandClass = 51;
    static constexpr uint8_t CommandType = 8;

    static constexpr uint8_t ParamErrorCode = 1;
    static constexpr uint8_t ParamFirstKey = 2;
    static constexpr uint8_t ParamSecondKey = 3;

    static constexpr int32_t ErrorCodeSuccess = 1;

    // No error code and no keys.
    FetchKeysResponse() = default;

    // Reads the answer. Every field is cleared first, so a refused answer never leaves the values of an
    // earlier one. Throws flstd::CException "FetchKeysResponse::Deserialize: Deserialization failed either
    // wrong command class ot type " for a command other than class 51, type 8, and "FetchKeysResponse::
    // Deserialize: ErrorCode is missing " without parameter 1. The error code is parameter 1 when it has
    // exactly 4 bytes, else 0 (still present); each key is a copy of its parameter's bytes that does not
    // depend on the command.
    void Deserialize(const BCommand& command);

    // The error code, 0 when absent.
    int32_t GetErrorCode() const { return m_errorCode.value_or(0); }
    bool HasErrorCode() const { return m_errorCode.has_value(); }
    // Whether the answer carried the first (encryption) key.
    bool HasKeys() const { return m_firstKey.has_value(); }
    bool HasSecondKey() const { return m_secondKey.has_value(); }
    // The key bytes, empty when absent.
    flstd::ByteArrayWrapper GetFirstKey() const { return m_firstKey.value_or(flstd::ByteArrayWrapper()); }
    flstd::ByteArrayWrapper GetSecondKey() const { return m_secondKey.value_or(flstd::ByteArrayWrapper()); }

private:
    std::optional<int32_t> m_errorCode;
    std::optional<flstd::ByteArrayWrapper> m_firstKey;
    std::optional<flstd::ByteArrayWrapper> m_secondKey;
};

}  // namespace flhelper
