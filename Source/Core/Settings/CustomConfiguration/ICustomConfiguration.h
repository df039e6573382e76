#pragma once

#include <cstdint>
#include <string>

namespace flcustomizable {

// A loaded, verified custom configuration: the branding values of one configuration folder. Values come
// from the file only while the configuration loaded; otherwise every read gives the property's default.
class ICustomConfiguration {
public:
    virtual ~ICustomConfiguration() = default;

    // The configuration folder joined with "logo.png", "disclaimer.txt" and "termsOfService.txt".
    virtual std::wstring GetLogoFilePath() const = 0;
    virtual std::wstring GetDisclaimerFilePath() const = 0;
    virtual std::wstring GetTermsOfServiceFilePath() const = 0;

    // Typed reads by property ID; an unknown ID gives false, 0 and "" respectively.
    virtual bool GetBool(uint32_t propertyId) const = 0;
    virtual int32_t GetInt(uint32_t propertyId) const = 0;
    virtual std::wstring GetString(uint32_t propertyId) const = 0;
    // The stored protected text decoded (it is readable by anyone who has the program, so it is not a
    // secret; it is never logged), else the default.
    virtual std::wstring GetEncryptedString(uint32_t propertyId) const = 0;
};

}  // namespace flcustomizable
