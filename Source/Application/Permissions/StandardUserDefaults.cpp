#include "Application/Permissions/StandardUserDefaults.h"

#include <json/value.h>

#include <boost/format.hpp>
#include <optional>
#include <utility>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Logging/Logging.h"
#include "Platform/Foundation/StringBridge.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesScope.h"

namespace flapplication {

std::shared_ptr<StandardUserDefaults> StandardUserDefaults::Standard() {
    return std::make_shared<StandardUserDefaults>(flplatform::Preferences::GetDomain(
        flbranding::FLBranding::domainIdentifier(), flplatform::PreferencesUser::CurrentUser,
        flplatform::PreferencesHost::AnyHost));
}

StandardUserDefaults::StandardUserDefaults(std::shared_ptr<flplatform::PreferencesDomain> domain)
    : m_domain(std::move(domain)) {}

StandardUserDefaults::~StandardUserDefaults() = default;

bool StandardUserDefaults::boolForKey(const std::string& key) const {
    if (!m_domain) return false;
    const std::optional<Json::Value> value = m_domain->CopyValue(key);
    return value && value->isBool() && value->asBool();
}

bool StandardUserDefaults::setBool(bool value, const std::string& key) {
    if (!m_domain) return false;
    if (!m_domain->SetValue(key, Json::Value(value))) return false;
    if (!m_domain->Synchronize()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"StandardUserDefaults::setBool: '%1%' could not be written to "
                                     L"%2%; it is kept for the next write") %
                          flplatform::wstringWithString(key) %
                          flplatform::wstringWithString(m_domain->GetFilePath()));
        return false;
    }
    return true;
}

}  // namespace flapplication
