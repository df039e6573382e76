#include "Core/Settings/Policies/PolicyLoader.h"

#include <json/value.h>

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/Storage/StorageValueCoding.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Platform/System/Paths.h"

namespace flsettings {

namespace {

std::wstring Wide(const std::string& utf8) { return flstd::Utf8ToWide(utf8); }

enum class ReadOutcome { Read, Missing, Refused };

// Reads the policy file when it may be trusted: a regular file of the trusted owner that neither its group
// nor others can write, in a folder of that owner that neither can write, of at most MaxPolicyFileSize
// bytes, and no symbolic link. The checks look at the opened file, so the file cannot be swapped between
// check and read.
ReadOutcome ReadTrustedFile(const std::string& path, uid_t trustedOwner, std::string& content) {
    flplatform::FileReadOptions options;
    options.maxSize = PolicyLoader::MaxPolicyFileSize;
    options.trustedOwner = trustedOwner;
    auto result = flplatform::FileReader::Read(path, options);
    const auto refuse = [&path](const std::wstring& reason) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Policy file %1% ignored: %2%") % Wide(path) % reason);
        return ReadOutcome::Refused;
    };
    switch (result.status) {
        case flplatform::FileStatus::Ok:
            content = std::move(result.content);
            return ReadOutcome::Read;
        case flplatform::FileStatus::Missing:
            return ReadOutcome::Missing;
        case flplatform::FileStatus::NotRegularFile:
            return refuse(L"it is not a regular file");
        case flplatform::FileStatus::SymbolicLink:
            return refuse(L"it is a symbolic link");
        case flplatform::FileStatus::WrongOwner:
            return refuse(
                (boost::wformat(L"its owner %1% is not the trusted owner %2%") % result.owner % trustedOwner)
                    .str());
        case flplatform::FileStatus::OpenToOthers:
            return refuse(
                (boost::wformat(L"its group or others may write it (mode %1$o)") % result.mode).str());
        case flplatform::FileStatus::FolderWrongOwner:
            return refuse(
                (boost::wformat(L"its folder is not owned by the trusted owner %1%") % trustedOwner).str());
        case flplatform::FileStatus::FolderOpenToOthers:
            return refuse(L"its group or others may write its folder");
        case flplatform::FileStatus::TooLarge:
            return refuse(
                (boost::wformat(L"it is larger than %1% bytes") % PolicyLoader::MaxPolicyFileSize).str());
        default:
            return refuse(L"it cannot be read (" + Wide(result.Result().Describe()) + L")");
    }
}

// The value a policy entry gives the converter: a JSON object (other than a typed leaf such as
// {"$data": ...}) as its compact JSON text, anything else as the kind it was written with.
std::optional<SettingValue> PolicyValueOf(const Json::Value& json) {
    if (json.isObject() && !flplatform::PreferenceValues::IsTypedLeaf(json)) {
        return SettingValue(Wide(JsonHelper::WriteToString(json)));
    }
    return StorageValueCoding::Decode(json, 0);
}

// The value as the kind the property's flags name; the value itself when the flags name no kind.
std::optional<SettingValue> AsRegisteredKind(const SettingValue& value, PropertyFlags flags) {
    if (KindBitsOf(flags) == 0 || KindMatches(flags, value)) return value;
    const std::optional<Json::Value> json = StorageValueCoding::Encode(value);
    if (!json) return std::nullopt;
    return StorageValueCoding::Decode(*json, flags);
}

}  // namespace

PolicyLoader::PolicyLoader(std::shared_ptr<PropertyHandler> handler, ConvertFunction convert,
                           std::string applicationId, Options options)
    : m_handler(std::move(handler)),
      m_convert(std::move(convert)),
      m_applicationId(std::move(applicationId)),
      m_options(std::move(options)) {
    if (!m_handler) throw flstd::CException("PolicyLoader: no property handler");
    if (!flplatform::PreferencesDomain::IsValidApplicationId(m_applicationId)) {
        throw flstd::CException("PolicyLoader: invalid application id");
    }
    if (m_options.policyRoot.empty()) m_options.policyRoot = DefaultPolicyRoot();
}

PolicyLoader::PolicyLoader(std::shared_ptr<PropertyHandler> handler,
                           std::shared_ptr<const ISettingsConverter> converter, std::string applicationId,
                           Options options)
    : PolicyLoader(std::move(handler), ConvertFunction{}, std::move(applicationId), std::move(options)) {
    m_converter = std::move(converter);
    if (m_converter) {
        m_convert = [converter = m_converter.get()](const std::wstring& key, const SettingValue& value,
                                                    uint8_t flagByte) {
            return converter->Convert(key, value, flagByte);
        };
    }
}

PolicyLoader::~PolicyLoader() = default;

std::string PolicyLoader::DefaultPolicyRoot() {
    return flplatform::Paths::MachineConfigurationDirectory() + "/policies";
}

std::string PolicyLoader::PolicyFilePath() const {
    return m_options.policyRoot + "/" + m_applicationId + ".json";
}

SettingsDomain::ValueMap PolicyLoader::ParsePolicyText(const std::string& text) const {
    SettingsDomain::ValueMap values;
    Json::Value root;
    std::string error;
    if (!JsonHelper::ReadFromString(text, root, &error)) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Policy file %1% ignored: it is not valid JSON (%2%)") %
                                         Wide(PolicyFilePath()) % Wide(error));
        return values;
    }
    if (!root.isObject()) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Policy file %1% ignored: it does not hold an object") %
                                         Wide(PolicyFilePath()));
        return values;
    }

    for (const std::string& member : root.getMemberNames()) {
        bool invalidName = false;
        const std::wstring key = Utf82WStringEC(member, invalidName);
        if (invalidName || key.empty()) {
            FL_LOG(LogLevelError, L"Policy key ignored: it is not a valid name");
            continue;
        }
        const std::optional<SettingValue> value = PolicyValueOf(root[member]);
        if (!value) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"Policy '%1%' ignored: its value (%2%) has no settings kind") %
                              key % StorageValueCoding::DescribeJsonType(root[member]));
            continue;
        }

        ConvertedSettings converted;
        if (m_convert) converted = m_convert(key, *value, 0);
        if (converted.empty()) {
            if (!m_handler->IsRegistered(key)) {
                FL_LOG_FORMAT(
                    LogLevelWarning,
                    boost::wformat(L"Policy '%1%' ignored: no property of that name is known") % key);
                continue;
            }
            converted.push_back(ConvertedSetting{key, *value, 0});
        }

        for (const ConvertedSetting& entry : converted) {
            const PropertyFlags flags = m_handler->GetPropertyFlags(entry.name);
            std::optional<SettingValue> adapted = AsRegisteredKind(entry.value, flags);
            if (!adapted || adapted->IsUndefined()) {
                FL_LOG_FORMAT(
                    LogLevelError,
                    boost::wformat(
                        L"Policy '%1%' ignored for '%2%': the value is not of the property's kind") %
                        key % entry.name);
                continue;
            }
            values.insert_or_assign(entry.name, std::move(*adapted));
        }
    }
    return values;
}

size_t PolicyLoader::ReloadPolicies() {
    std::lock_guard lock(m_reloadMutex);
    const std::string path = PolicyFilePath();
    SettingsDomain::ValueMap values;
    std::string content;
    switch (ReadTrustedFile(path, m_options.trustedOwner, content)) {
        case ReadOutcome::Read:
            values = ParsePolicyText(content);
            FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"Policy file %1%: %2% properties enforced") %
                                            Wide(path) % values.size());
            break;
        case ReadOutcome::Missing:
        case ReadOutcome::Refused:
            break;
    }
    const size_t count = values.size();
    m_handler->ReplaceEnforcedDomain(PolicyDomainName, values);
    return count;
}

}  // namespace flsettings
