#pragma once

#include <string>

#include "Core/Helper/Std/CException.h"

namespace flhelper {

// Base of every failure the cryptography layer throws. Its base error code is always 5, whatever the
// derived type; derived types carry their own code or reason in a separate field. A handler for this type
// catches all of them.
class CEncryptionError : public flstd::CException {
public:
    // The base error code of every encryption failure.
    static constexpr int kBaseErrorCode = 5;

    explicit CEncryptionError(const std::string& msg) noexcept;
};

}  // namespace flhelper
