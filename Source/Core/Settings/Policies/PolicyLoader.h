#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Core/Settings/Interface/ISettingsConverter.h"
#include "Core/Settings/PropertyHandler/SettingsDomain.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

class PropertyHandler;

// Reads the administrator's policies for one application id and makes them the handler's enforced domain
// "Policy". The policy file is "<policy root>/<application id>.json": a JSON object of policy keys (or
// property names) and values. Each key passes the converter; a key the converter does not know is taken as
// a property name when such a property is registered, and ignored with a line otherwise. JSON objects reach
// the converter as compact JSON text.
//
// A policy file counts only when it is a regular file (not a symbolic link) that the trusted owner (the
// administrator) owns and neither its group nor others may write, in a folder that passes the same owner
// check; otherwise it is ignored with a line at 300, so nobody else can enforce values. A
// file that is too large or not a JSON object is ignored with a line at 300 as well.
class PolicyLoader {
public:
    // The conversion of an outside key with its value and flag byte into the properties it stands for
    // (Settings::Convert).
    using ConvertFunction = std::function<ConvertedSettings(const std::wstring& key,
                                                            const SettingValue& value, uint8_t flagByte)>;

    // Largest policy file read.
    static constexpr uint64_t MaxPolicyFileSize = 16 * 1024 * 1024;

    struct Options {
        // Folder of the policy files; empty means DefaultPolicyRoot().
        std::string policyRoot;
        // The owner a policy file must have: the administrator (0) unless a test passes its own.
        uid_t trustedOwner = 0;
    };

    // Loads nothing yet: call ReloadPolicies. The application id must be letters, digits, ".", "_" and
    // "-", not starting with "."; anything else throws flstd::CException.
    PolicyLoader(std::shared_ptr<PropertyHandler> handler, ConvertFunction convert, std::string applicationId,
                 Options options);
    // The same over a converter object, which the loader keeps.
    PolicyLoader(std::shared_ptr<PropertyHandler> handler,
                 std::shared_ptr<const ISettingsConverter> converter, std::string applicationId,
                 Options options);
    ~PolicyLoader();

    PolicyLoader(const PolicyLoader&) = delete;
    PolicyLoader& operator=(const PolicyLoader&) = delete;

    // Re-reads the policy file and replaces the handler's "Policy" domain with what it holds: a missing,
    // refused or unreadable file leaves no policy. Properties whose enforcement starts, ends or changes are
    // signalled by the handler. Answers the number of properties enforced now.
    size_t ReloadPolicies();

    // "<policy root>/<application id>.json".
    std::string PolicyFilePath() const;

    // The machine configuration folder's "policies" sub-folder ("/etc/ferrolink/policies").
    static std::string DefaultPolicyRoot();

    // The values a policy file's text enforces, after conversion (exposed for tests and tools; no file
    // access, no trust check). Keys that give nothing are logged and left out.
    SettingsDomain::ValueMap ParsePolicyText(const std::string& text) const;

private:
    std::shared_ptr<PropertyHandler> m_handler;
    ConvertFunction m_convert;
    std::shared_ptr<const ISettingsConverter> m_converter;
    std::string m_applicationId;
    Options m_options;
    std::mutex m_reloadMutex;
};

}  // namespace flsettings
