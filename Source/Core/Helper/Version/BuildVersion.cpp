#include "Core/Helper/Version/BuildVersion.h"

#include <utility>

namespace flversion {

BuildVersion::BuildVersion(uint32_t major, uint32_t minor, uint32_t build, std::wstring extraText,
                           std::string scmHash)
    : m_major(major),
      m_minor(minor),
      m_build(build),
      m_extraText(std::move(extraText)),
      m_scmHash(std::move(scmHash)) {}

bool BuildVersion::operator==(const BuildVersion& other) const {
    return m_major == other.m_major && m_minor == other.m_minor && m_build == other.m_build &&
           m_extraText == other.m_extraText && m_scmHash == other.m_scmHash;
}

}  // namespace flversion
