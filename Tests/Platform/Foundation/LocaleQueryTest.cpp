#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/LocaleQuery.h"
#include "Support/CoreRuntime.h"
#include "Support/SavedEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using flplatform::LocaleQuery;

// The locale variables the queries read; each test starts with all of them unset and gets the process's
// values back afterwards.
const std::vector<std::string> kLocaleVariables = {"LANGUAGE", "LC_ALL",     "LC_MESSAGES",
                                                   "LANG",     "LC_ADDRESS", "LOCPATH"};

class LocaleQueryTest : public fltest::CoreRuntime {
protected:
    static void Set(const std::string& name, const std::string& value) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    // Unsets every locale variable, then sets only these; answers them as text for the failure message.
    static std::string SetOnly(const std::vector<std::pair<std::string, std::string>>& variables) {
        for (const std::string& name : kLocaleVariables) ::unsetenv(name.c_str());
        std::string description;
        for (const auto& [name, value] : variables) {
            Set(name, value);
            description += name + "=" + value + " ";
        }
        return description;
    }

private:
    fltest::SavedEnvironment m_environment{"LANGUAGE", "LC_ALL",     "LC_MESSAGES",
                                           "LANG",     "LC_ADDRESS", "LOCPATH"};
};

TEST_F(LocaleQueryTest, LanguageCodeIsTheLanguageOfTheFirstVariableSet) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> variables;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_CA"}}, "fr"},
        {{{"LANG", "pt"}}, "pt"},
        {{{"LANG", "sr_RS@latin"}}, "sr"},
        {{{"LANG", "DE_de.UTF-8"}}, "de"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        // An empty variable counts as unset.
        {{{"LANGUAGE", ""}, {"LANG", "it_IT.UTF-8"}}, "it"},
        // The order: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        {{{"LANGUAGE", "nl:de"}, {"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "nl"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        // Something that is not a language name falls back instead of reaching the statistics as it is.
        {{{"LANG", "../../etc"}}, "en"},
        {{{"LANG", "_DE"}}, "en"},
    };
    for (const Case& c : cases) {
        const std::string description = SetOnly(c.variables);
        EXPECT_EQ(LocaleQuery::UserLanguageCode(), c.expected) << description;
    }
}

TEST_F(LocaleQueryTest, LanguageListIsEveryLanguageEntryInOrderElseTheOneCode) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> variables;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"LANGUAGE", "de_DE:fr:it:es:pt"}}, {"de", "fr", "it", "es", "pt"}},
        // Entries without a language are skipped, a repeated language counts once.
        {{{"LANGUAGE", "de_DE::C:de_AT:../x:pt_BR"}}, {"de", "pt"}},
        // Without a usable LANGUAGE the list holds the one code of the other variables.
        {{{"LANGUAGE", "C"}, {"LANG", "fr_FR.UTF-8"}}, {"en"}},
        {{{"LANG", "it_IT.UTF-8"}}, {"it"}},
        {{}, {"en"}},
    };
    for (const Case& c : cases) {
        const std::string description = SetOnly(c.variables);
        EXPECT_EQ(LocaleQuery::UserLanguageCodes(), c.expected) << description;
    }
}

TEST_F(LocaleQueryTest, CountryDisplayNameIsEmptyWithoutACountry) {
    for (const char* locale : {"C.UTF-8", "C", "POSIX", "xx_YY.UTF-8"}) {
        Set("LANG", locale);
        EXPECT_EQ(LocaleQuery::CountryDisplayName(), "") << locale;
    }
    ::unsetenv("LANG");
    EXPECT_EQ(LocaleQuery::CountryDisplayName(), "");
}

// A real locale with address data, compiled into the test's home from the system's locale sources.
TEST_F(LocaleQueryTest, CountryDisplayNameIsTheLocalesOwnNameOfItsCountry) {
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
        GTEST_SKIP() << "the locale sources (Debian package locales) are not installed";
    }
    const std::string folder = Home() + "/locales";
    std::filesystem::create_directories(folder);
    const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // localedef answers 1 for warnings while still writing the locale.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
    Set("LOCPATH", folder);
    Set("LANG", "de_DE.UTF-8");
    {
#if defined(__SANITIZE_ADDRESS__)
        // The C library keeps the search path it builds from LOCPATH for good (only tests set LOCPATH).
        __lsan::ScopedDisabler libraryKeepsLocalePath;
#endif
        EXPECT_EQ(LocaleQuery::CountryDisplayName(), "Deutschland");
        // LC_ALL wins over LANG, as everywhere in the C library.
        Set("LC_ALL", "C.UTF-8");
        EXPECT_EQ(LocaleQuery::CountryDisplayName(), "");
    }
}

}  // namespace
