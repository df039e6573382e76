#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Settings/Settings.h"
#include "Core/InterProcess/Shared/GuiLanguage.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Support/CoreRuntime.h"

namespace {

using GuiLanguageTest = fltest::CoreRuntime;

// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(GuiLanguageTest, GuiLanguageIsTheFirstPreferredLanguageOnceSettingsExist) {
    struct Case {
        const char* language;
        const char* lang;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {"de:fr", "en_US.UTF-8", L"de"},
        {nullptr, "fr_FR.UTF-8", L"fr"},
        {nullptr, "C", L"en"},
        {nullptr, nullptr, L"en"},
    };
    ScopedEnvironment all("LC_ALL", nullptr);
    ScopedEnvironment messages("LC_MESSAGES", nullptr);
    for (const Case& c : cases) {
        ScopedEnvironment language("LANGUAGE", c.language);
        ScopedEnvironment lang("LANG", c.lang);
        flshared::SettingsHolder::ResetForTests();
        EXPECT_EQ(flshared::GetGuiLanguage(), L"") << "no settings object yet";
        flshared::SettingsHolder::Set(
            std::make_shared<flhelper::Settings>(L"TestSettings", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false));
        EXPECT_EQ(flshared::GetGuiLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
