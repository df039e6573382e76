#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Management/ClientBase/UserLocale.h"
#include "Support/SavedEnvironment.h"

namespace {

// Runs each case with only the given locale variables set; the process's own values come back afterwards.
class UserLocaleTest : public ::testing::Test {
protected:
    static void Clear() {
        for (const char* name : kNames) ::unsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LC_ADDRESS"};
    fltest::SavedEnvironment m_environment{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LC_ADDRESS"};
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
