#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Management/ClientBase/NativeLocale.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/SavedEnvironment.h"

namespace {

using flclientbase::GetNativeLocale;
using flclientbase::ToLowerWide;

// Runs each case with only LC_ALL set from the locale variables; the process's own values come back
// afterwards.
class NativeLocaleTest : public fltest::CoreRuntime {
protected:
    fltest::SavedEnvironment m_environment{"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"};
};

TEST_F(NativeLocaleTest, AnUnknownLocaleFallsBackToTheClassicOneWithAWarning) {
    fltest::LogCapture log;
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    const std::locale locale = GetNativeLocale();
    EXPECT_EQ(locale, std::locale::classic());
    EXPECT_TRUE(
        log.Contains(200, L"getNativeLocale: No native locale found, falling back to classic locale."));
}

TEST_F(NativeLocaleTest, AKnownLocaleIsTakenSilently) {
    fltest::LogCapture log;
    ::setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(GetNativeLocale().name(), "C.UTF-8");
    EXPECT_FALSE(log.Contains(L"getNativeLocale"));
}

TEST_F(NativeLocaleTest, ToLowerFollowsTheLocaleClassification) {
    EXPECT_EQ(ToLowerWide(L"AbC-1", std::locale::classic()), L"abc-1");
    // The classic locale knows only ASCII letters; a UTF-8 locale knows the others too.
    EXPECT_EQ(ToLowerWide(L"\u00C4X", std::locale::classic()), L"\u00C4x");
    EXPECT_EQ(ToLowerWide(L"\u00C4X", std::locale("C.UTF-8")), L"\u00E4x");
}

}  // namespace
