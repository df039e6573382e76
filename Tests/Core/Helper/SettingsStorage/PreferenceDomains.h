#pragma once

#include <gtest/gtest.h>
#include <json/value.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Utilities/JsonHelper.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesScope.h"

namespace fltest {

// One preference domain of the tests, named as the preferences layer names it.
struct PreferenceDomain {
    std::string applicationId;
    flplatform::PreferencesUser user = flplatform::PreferencesUser::CurrentUser;
    flplatform::PreferencesHost host = flplatform::PreferencesHost::AnyHost;

    // Stores the values and writes them to the domain's file, as an earlier version would have left it.
    void Write(const std::map<std::string, Json::Value>& values) const {
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(flplatform::Preferences::SetValue(key, value, applicationId, user, host)) << key;
        }
        EXPECT_TRUE(flplatform::Preferences::Synchronize(applicationId, user, host));
    }
    std::vector<std::string> Keys() const {
        return flplatform::Preferences::CopyKeyList(applicationId, user, host);
    }
    std::optional<Json::Value> Value(const std::string& key) const {
        return flplatform::Preferences::CopyValue(key, applicationId, user, host);
    }
    std::string FilePath() const {
        return flplatform::Preferences::GetDomainDirectory(user, host) + "/" + applicationId + ".json";
    }
    // The domain's file as it is on disk (null when there is none or it is unreadable).
    Json::Value File() const {
        std::ifstream in(FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value root;
        if (!JsonHelper::ReadFromString(text.str(), root)) return Json::Value();
        return root;
    }
};

}  // namespace fltest
