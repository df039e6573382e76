#pragma once

#include <cstdint>

#include "Core/Helper/Std/CException.h"

namespace flmid {

// Raised when the history holds no identifier for the asked version.
class MIDHistoryNotFoundException : public flstd::CException {
public:
    explicit MIDHistoryNotFoundException(int32_t version) noexcept;

    int32_t GetVersion() const noexcept { return m_version; }

private:
    int32_t m_version;
};

}  // namespace flmid
