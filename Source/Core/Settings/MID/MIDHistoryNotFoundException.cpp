#include "Core/Settings/MID/MIDHistoryNotFoundException.h"

#include <string>

namespace flmid {

MIDHistoryNotFoundException::MIDHistoryNotFoundException(int32_t version) noexcept
    : flstd::CException("no machine identifier stored for MID version " + std::to_string(version)),
      m_version(version) {}

}  // namespace flmid
