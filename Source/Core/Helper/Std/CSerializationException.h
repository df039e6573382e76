#pragma once

#include <string>

#include "Core/Helper/Std/CException.h"

namespace flstd {

// Thrown when data cannot be written to or read from its serialised form. Always carries error code 9.
class CSerializationException : public CException {
public:
    static constexpr int ErrorCode = 9;

    CSerializationException() noexcept : CException(ErrorCode) {}
    explicit CSerializationException(const std::string& msg) noexcept : CException(ErrorCode, msg) {}
    explicit CSerializationException(const char* msg) noexcept
        : CException(ErrorCode, msg != nullptr ? std::string(msg) : std::string()) {}
    explicit CSerializationException(const std::wstring& msg) noexcept
        : CException(ErrorCode, CException(msg).what()) {}
};

}  // namespace flstd
