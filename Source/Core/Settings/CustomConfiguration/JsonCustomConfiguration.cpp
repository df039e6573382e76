#include "Core/Settings/CustomConfiguration/JsonCustomConfiguration.h"

#include <array>
#include <string_view>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/ProtectedText/CustomConfigurationJson.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"

namespace flcustomizable {
namespace {

enum class Kind { Int, String };

struct Property {
    uint32_t id;
    std::array<std::string_view, 2> path;  // an empty second part means a top-level key
    Kind kind;
};

constexpr std::array<Property, 7> kProperties = {{
    {1, {"revision", ""}, Kind::Int},
    {4, {"appearance", "title"}, Kind::String},
    {5, {"appearance", "explanation"}, Kind::String},
    {6, {"appearance", "textcolor"}, Kind::String},
    {7, {"appearance", "backgroundcolor"}, Kind::String},
    {15, {"meeting", "meetingid"}, Kind::String},
    {16, {"meeting", "meetingpassword"}, Kind::String},
}};

const Property* FindProperty(uint32_t id) {
    for (const Property& property : kProperties) {
        if (property.id == id) return &property;
    }
    return nullptr;
}

}  // namespace

JsonCustomConfiguration::JsonCustomConfiguration(std::filesystem::path folder)
    : m_folder(std::move(folder)) {}

bool JsonCustomConfiguration::Load(const std::vector<std::wstring>& modules, bool skipSignatureCheck) {
    m_loaded = false;
    m_root = Json::Value();
#ifdef FL_CUSTOM_CONFIGURATION_ALLOW_UNSIGNED
    const bool skip = skipSignatureCheck;
#else
    // Production builds always verify, whatever the caller asks.
    (void)skipSignatureCheck;
    const bool skip = false;
#endif
    std::shared_ptr<flencrypt::ICryptoKey> key;
    if (!skip) {
        key = CustomConfigurationVerifier::ConfiguredSigningKey();
        if (!key) return false;
    }
    CustomConfigurationCheck check = CustomConfigurationVerifier::Check(m_folder, modules, key);
    if (!check.accepted) {
        FL_LOG(LogLevelWarning, L"JsonCustomConfiguration::Load: \"" + flstd::Utf8ToWide(m_folder.string()) +
                                    L"\" refused: " + flstd::Utf8ToWide(check.reason));
        return false;
    }
    m_root = std::move(check.root);
    m_loaded = true;
    FL_LOG(LogLevelInfo, L"JsonCustomConfiguration::Load: loaded \"" + flstd::Utf8ToWide(check.id) +
                             L"\" revision " + std::to_wstring(check.revision));
    return true;
}

std::wstring JsonCustomConfiguration::GetLogoFilePath() const {
    return flstd::Utf8ToWide((m_folder / CustomConfigurationFiles::LogoFileName).string());
}

std::wstring JsonCustomConfiguration::GetDisclaimerFilePath() const {
    return flstd::Utf8ToWide((m_folder / CustomConfigurationFiles::DisclaimerFileName).string());
}

std::wstring JsonCustomConfiguration::GetTermsOfServiceFilePath() const {
    return flstd::Utf8ToWide((m_folder / CustomConfigurationFiles::TermsOfServiceFileName).string());
}

const Json::Value* JsonCustomConfiguration::Find(uint32_t propertyId) const {
    if (!m_loaded) return nullptr;
    const Property* property = FindProperty(propertyId);
    if (!property) return nullptr;
    const Json::Value* value = &m_root;
    for (const std::string_view part : property->path) {
        if (part.empty()) break;
        if (!value->isObject()) return nullptr;
        value = value->find(part.data(), part.data() + part.size());
        if (!value) return nullptr;
    }
    return value;
}

bool JsonCustomConfiguration::GetBool(uint32_t propertyId) const {
    // No property of the table is a flag; a flag would be read here.
    const Json::Value* value = Find(propertyId);
    return value && value->isBool() && value->asBool();
}

int32_t JsonCustomConfiguration::GetInt(uint32_t propertyId) const {
    const Property* property = FindProperty(propertyId);
    if (!property || property->kind != Kind::Int) return 0;
    const Json::Value* value = Find(propertyId);
    return value && value->isInt() ? value->asInt() : 0;
}

std::wstring JsonCustomConfiguration::GetString(uint32_t propertyId) const {
    const Property* property = FindProperty(propertyId);
    if (!property || property->kind != Kind::String) return {};
    const Json::Value* value = Find(propertyId);
    return value && value->isString() ? flstd::Utf8ToWide(value->asString()) : std::wstring();
}

std::wstring JsonCustomConfiguration::GetEncryptedString(uint32_t propertyId) const {
    const std::wstring stored = GetString(propertyId);
    if (stored.empty()) return {};
    return CustomConfigurationJson::ParseText(stored);
}

}  // namespace flcustomizable
