#pragma once

#include <curl/curl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Core/Http/Curl/CurlOptionObserver.h"

namespace fltest {

// Keeps every option the easy-handle setup sets, in order, and refuses the options it is told to.
class OptionRecorder : public flhttp::CurlOptionObserver {
public:
    struct Entry {
        std::string name;
        flhttp::CurlOptionValue value;
    };

    CURLcode OnSetOption(CURLoption option, const char* name, const flhttp::CurlOptionValue& value) override;

    // Refuse the option with this name, answering the code.
    void Refuse(const std::string& name, CURLcode code) { m_refusals[name] = code; }

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Has(const std::string& name) const { return Find(name).has_value(); }
    // The value of the last setting of the option.
    std::optional<flhttp::CurlOptionValue> Find(const std::string& name) const;
    // Position of the first setting of the option, -1 when it was not set.
    int IndexOf(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<Entry> m_entries;
    std::map<std::string, CURLcode> m_refusals;
};

}  // namespace fltest
