#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "Core/Management/MacHelpers/FLCrashReporterInformation.h"
#include "Core/Management/MacHelpers/MainBundleInfo.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/System/HardwareModel.h"
#include "Support/CoreRuntime.h"
#include "Support/SavedEnvironment.h"

namespace flmachelpers {
namespace {

// Keeps the locale variables of the process and restores them afterwards.
class FLCrashReporterInformationTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        flplatform::HardwareModel::SetSourceFileForTests(Home() + "/product_name");
    }
    void TearDown() override {
        flplatform::HardwareModel::SetSourceFileForTests({});
        flplatform::ProcessInfo::setCrashReporterInfoString({});
        fltest::CoreRuntime::TearDown();
    }

    fltest::SavedEnvironment m_environment{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

TEST_F(FLCrashReporterInformationTest, LinesArePaddedLabelsWithTheirValues) {
    ::setenv("LANGUAGE", "de_DE:fr:it:es:pt", 1);
    std::ofstream(Home() + "/product_name") << "Model X 9\n";

    const std::vector<std::string> lines = Lines(FLCrashReporterInformation::crashReporterText(false));
    std::vector<std::string> expected = {
        "Hardware_Model:        Model X 9",
        "FL_Version:            " + MainBundleInfo::shortVersionString(),
    };
    if (const auto hash = MainBundleInfo::scmHash()) expected.push_back("SCMHash:               " + *hash);
    expected.push_back("Languages:             (de, fr, it)");
    expected.push_back(std::string("Daemon:                ") +
                       (flplatform::ProcessInfo::isProcessOwnerRootUser() ? "Yes" : "No"));
    expected.push_back("Shutdown:              No");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(std::string("FL_Version:            ").size(), 23u);
}

TEST_F(FLCrashReporterInformationTest, WithoutModelTheLineIsAbsentAndLanguagesFallBackToOneCode) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    const std::string text = FLCrashReporterInformation::crashReporterText(true);
    EXPECT_EQ(text.find("Hardware_Model:"), std::string::npos);
    EXPECT_NE(text.find("\nLanguages:             (fr)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDaemon:                "), std::string::npos);
    EXPECT_EQ(Lines(text).back(), "Shutdown:              Yes");
}

TEST_F(FLCrashReporterInformationTest, TheVariantsReachTheProcesssCrashReporterText) {
    FLCrashReporterInformation::setDefaultCrashReporterInfo();
    EXPECT_EQ(flplatform::ProcessInfo::crashReporterInfoString(),
              FLCrashReporterInformation::crashReporterText(false));
    FLCrashReporterInformation::setShutDownCrashReporterInfo();
    EXPECT_EQ(flplatform::ProcessInfo::crashReporterInfoString(),
              FLCrashReporterInformation::crashReporterText(true));
}

}  // namespace
}  // namespace flmachelpers
