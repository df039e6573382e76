#pragma once

#include <cstdint>
#include <string>

namespace flversion {

// A program version: three numbers, the text that follows them in the product version (" Beta", ...) and
// the source-control hash of the build. Compared between processes and sent to peers; a plain value.
class BuildVersion {
public:
    BuildVersion() = default;
    BuildVersion(uint32_t major, uint32_t minor, uint32_t build, std::wstring extraText, std::string scmHash);
    BuildVersion(const BuildVersion&) = default;
    BuildVersion& operator=(const BuildVersion&) = default;
    virtual ~BuildVersion() = default;

    uint32_t GetMajor() const { return m_major; }
    uint32_t GetMinor() const { return m_minor; }
    uint32_t GetBuild() const { return m_build; }

    // The extra text that follows the numbers.
    std::wstring GetVersionText() const { return m_extraText; }

    // The source-control hash (empty when the build has none).
    std::string GetNarrowText() const { return m_scmHash; }

    bool operator==(const BuildVersion& other) const;

protected:
    uint32_t m_major = 0;
    uint32_t m_minor = 0;
    uint32_t m_build = 0;
    std::wstring m_extraText;
    std::string m_scmHash;
};

}  // namespace flversion
