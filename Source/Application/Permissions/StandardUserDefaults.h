#pragma once

#include <memory>
#include <string>

#include "Platform/Preferences/PreferencesDomain.h"

namespace flapplication {

// The application's standard user defaults: a small preference domain of its own, apart from the settings
// store that the program's user defaults (flUserDefaults) answer from. It is the current user's domain named
// with the application's domain identifier, kept as a file by the preferences layer.
class StandardUserDefaults {
public:
    // Over the current user's domain of the application's domain identifier.
    static std::shared_ptr<StandardUserDefaults> Standard();
    explicit StandardUserDefaults(std::shared_ptr<flplatform::PreferencesDomain> domain);
    ~StandardUserDefaults();

    StandardUserDefaults(const StandardUserDefaults&) = delete;
    StandardUserDefaults& operator=(const StandardUserDefaults&) = delete;

    // True only for a stored boolean true (other kinds, a missing key: false).
    bool boolForKey(const std::string& key) const;
    // Stores the value and writes it to the file at once. False, with a logged line, when the file could not
    // be written; the value is then kept for the next write and reads show it.
    bool setBool(bool value, const std::string& key);

    const std::shared_ptr<flplatform::PreferencesDomain>& domain() const noexcept { return m_domain; }

private:
    std::shared_ptr<flplatform::PreferencesDomain> m_domain;
};

}  // namespace flapplication
