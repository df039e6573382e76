#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Management/ClientBase/UserLocale.h"

namespace {

// Runs each case with only the given locale variables set; the process's own values come back afterwards.
class UserLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
        }
        Clear();
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    static void Clear() {
        for (const char* name : kNames) ::unsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LC_ADDRESS"};
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(UserLocaleTest, WideFormsOfTheUsersLanguageAndCountry) {
    struct Case {
        const char* lang;
        std::wstring language;
    };
    const std::vector<Case> cases = {{"de_DE.UTF-8", L"de"}, {"C.UTF-8", L"en"}, {nullptr, L"en"}};
    for (const Case& c : cases) {
        Clear();
        if (c.lang != nullptr) ::setenv("LANG", c.lang, 1);
        SCOPED_TRACE(c.lang == nullptr ? "no locale variable" : c.lang);
        EXPECT_EQ(GetUserLanguageCode(), c.language);
    }
    ::setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(GetCountryDisplayName(), L"");
}

}  // namespace
