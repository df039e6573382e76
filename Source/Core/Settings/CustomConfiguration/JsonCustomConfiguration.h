#pragma once

#include <json/value.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/Settings/CustomConfiguration/ICustomConfiguration.h"

namespace flcustomizable {

// A custom configuration read from "CustomConfiguration.json" of one folder. Property keys are paths into
// nested objects: 1 "revision" (integer); 4 "appearance/title", 5 "appearance/explanation",
// 6 "appearance/textcolor", 7 "appearance/backgroundcolor", 15 "meeting/meetingid" and
// 16 "meeting/meetingpassword" (texts, empty by default; 16 is stored protected).
class JsonCustomConfiguration : public ICustomConfiguration {
public:
    explicit JsonCustomConfiguration(std::filesystem::path folder);

    // Verifies and reads the folder (see CustomConfigurationVerifier). `skipSignatureCheck` has an effect
    // only in a build configured to allow unsigned test configurations; elsewhere the signature is always
    // checked. False, with a logged reason, when the folder is refused.
    bool Load(const std::vector<std::wstring>& modules, bool skipSignatureCheck);
    bool IsLoaded() const { return m_loaded; }
    const std::filesystem::path& GetFolder() const { return m_folder; }

    std::wstring GetLogoFilePath() const override;
    std::wstring GetDisclaimerFilePath() const override;
    std::wstring GetTermsOfServiceFilePath() const override;
    bool GetBool(uint32_t propertyId) const override;
    int32_t GetInt(uint32_t propertyId) const override;
    std::wstring GetString(uint32_t propertyId) const override;
    std::wstring GetEncryptedString(uint32_t propertyId) const override;

private:
    // The value at the property's path; null when not loaded, unknown or absent.
    const Json::Value* Find(uint32_t propertyId) const;

    std::filesystem::path m_folder;
    Json::Value m_root;
    bool m_loaded = false;
};

}  // namespace flcustomizable
