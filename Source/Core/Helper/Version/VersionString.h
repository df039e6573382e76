#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "Core/Helper/Version/BuildVersion.h"

namespace flversion {

// A version parsed from a text (a peer's or server's version announcement, a product version string), or
// built number by number. Keeps the text it was parsed from; a version that was not parsed keeps its
// formatted numbers from the first ToString on.
class VersionString : public BuildVersion {
public:
    VersionString() = default;
    explicit VersionString(const std::wstring& text);
    VersionString(const VersionString& other);
    VersionString& operator=(const VersionString& other);
    ~VersionString() override = default;

    // Keeps `text` as this version's text and reads up to three numbers from it: everything before the
    // first and after the last decimal digit is ignored, the rest is split at runs of ".", and each of the
    // first three pieces that is a plain unsigned decimal number sets major, minor and build in turn. A
    // piece that is not such a number leaves its number unchanged.
    virtual void Parse(const std::wstring& text);

    // Set one number; the kept text is not touched.
    void SetMajor(uint32_t major) { m_major = major; }
    void SetMinor(uint32_t minor) { m_minor = minor; }
    void SetBuild(uint32_t build) { m_build = build; }

    // The text the version was parsed from (also when that text was empty); for a version never parsed,
    // its formatted numbers as they are at the first call, kept from then on.
    std::wstring ToString() const;

    // "major.minor.build" from the current numbers.
    std::wstring Format() const;

    // Whether this version is the same as or later than `other` (major, then minor, then build).
    bool IsAtLeast(const BuildVersion& other) const;

    // A version is valid when its major number is not 0.
    bool IsValid() const { return m_major != 0; }

    // Incomplete when the build or the major number is 0.
    bool IsIncomplete() const { return m_build == 0 || m_major == 0; }

private:
    // ToString fills the kept text on first use, also on a const version shared between threads.
    mutable std::mutex m_textMutex;
    mutable std::wstring m_text;
    // Whether m_text is kept: set by Parse (even of "") and by the first ToString of a version never parsed.
    mutable bool m_textKept = false;
};

}  // namespace flversion
