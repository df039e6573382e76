#include "Core/Settings/Policies/PolicyLoader.h"

#include <fcntl.h>
#include <json/value.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <cerrno>
#include <cstring>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/Storage/StorageValueCoding.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Platform/System/Paths.h"

namespace flsettings {

namespace {

std::wstring Wide(const std::string& utf8) { return flstd::Utf8ToWide(utf8); }

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

enum class ReadOutcome { Read, Missing, Refused };

// Reads the policy file when it may be trusted: a regular file of the trusted owner that neither its group
// nor others can write, of at most MaxPolicyFileSize bytes. The checks look at the opened file, so the file
// cannot be swapped between check and read.
ReadOutcome ReadTrustedFile(const std::string& path, uid_t trustedOwner, std::string& content) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Policy file %1% ignored: it cannot be opened (%2%)") %
                                         Wide(path) % Wide(std::strerror(errno)));
        return ReadOutcome::Refused;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"Policy file %1% ignored: it is not a regular file") % Wide(path));
        return ReadOutcome::Refused;
    }
    if (status.st_uid != trustedOwner) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"Policy file %1% ignored: its owner %2% is not the trusted "
                                     L"owner %3%") %
                          Wide(path) % status.st_uid % trustedOwner);
        return ReadOutcome::Refused;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"Policy file %1% ignored: its group or others may write it (mode %2$o)") %
                Wide(path) % (status.st_mode & 07777));
        return ReadOutcome::Refused;
    }
    if (static_cast<uint64_t>(status.st_size) > PolicyLoader::MaxPolicyFileSize) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Policy file %1% ignored: it is larger than %2% bytes") %
                                         Wide(path) % PolicyLoader::MaxPolicyFileSize);
        return ReadOutcome::Refused;
    }

    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            FL_LOG_FORMAT(LogLevelError, boost::wformat(L"Policy file %1% ignored: reading failed (%2%)") %
                                             Wide(path) % Wide(std::strerror(errno)));
            return ReadOutcome::Refused;
        }
        if (count == 0) break;
        // The file may grow after the size check.
        if (content.size() + static_cast<size_t>(count) > PolicyLoader::MaxPolicyFileSize) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"Policy file %1% ignored: it is larger than %2% bytes") %
                              Wide(path) % PolicyLoader::MaxPolicyFileSize);
            return ReadOutcome::Refused;
        }
        content.append(buffer, static_cast<size_t>(count));
    }
    return ReadOutcome::Read;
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
