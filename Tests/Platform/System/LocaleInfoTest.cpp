#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Platform/System/LocaleInfo.h"

namespace {

// Sets or removes an environment variable for the lifetime of the object and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* previous = std::getenv(name)) m_previous = previous;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (m_previous) {
            setenv(m_name.c_str(), m_previous->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

TEST(LocaleInfoTest, TerritoryOfTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"en_US.UTF-8", nullptr, "US"},
        {"de_DE", "fr_FR.UTF-8", "DE"},  // LC_ALL comes first
        {nullptr, "fr_CH.UTF-8", "CH"},  // then LANG
        {"", "pt_BR.UTF-8", "BR"},       // an empty variable counts as unset
        {"sr_RS.UTF-8@latin", nullptr, "RS"},
        {"sr_ME@latin", nullptr, "ME"},
        {"es_419.UTF-8", nullptr, "419"},
        {"C", "en_GB.UTF-8", ""},
        {"POSIX", nullptr, ""},
        {"C.UTF-8", nullptr, ""},
        {"en", nullptr, ""},
        {"en_", nullptr, ""},
        {"en_U/S", nullptr, ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnvironment lcAll("LC_ALL", c.lcAll);
        ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(flplatform::currentLocaleCountryCode(), c.expected)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
