#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <string>

#include "BuildInfo.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flversion;

class VersionInfoTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ResetEditionIdForTests();
    }
    void TearDown() override {
        ResetEditionIdForTests();
        CoreRuntime::TearDown();
    }
};

TEST_F(VersionInfoTest, ProtocolConstants) {
    EXPECT_EQ(2u, GetProtocolGeneration());
    EXPECT_EQ(41u, GetProtocolVersion());
    EXPECT_EQ(35u, ProtocolVersionWithGatewayLevel());
    EXPECT_EQ(37u, ProtocolVersion37());
    EXPECT_EQ(39u, ProtocolVersion39());
    EXPECT_EQ(41u, ProtocolVersionWithSupportedFeatures());
}

TEST_F(VersionInfoTest, VersionWithEditionCode) {
    const BuildVersion version(15, 8, 3, L" Beta", "0123abcd");
    SetEditionId(10);
    EXPECT_EQ(L"15.8.3 Beta BK", GetVersionWithEditionCode(version));
    SetEditionId(11);
    EXPECT_EQ(L"15.8.3 Beta BKC", GetVersionWithEditionCode(version));

    ResetEditionIdForTests();
    EXPECT_EQ(L"15.0.12 Unknown", GetVersionWithEditionCode(BuildVersion(15, 0, 12, L"", "")));
}

TEST_F(VersionInfoTest, BuildDateTimeHasTheCompilerDateForm) {
    const boost::wregex form(
        L"(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ( [1-9]|[12][0-9]|3[01]) [0-9]{4} "
        L"([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
    const std::wstring text = GetBuildDateTime();
    EXPECT_TRUE(boost::regex_match(text, form)) << text;
    EXPECT_TRUE(boost::regex_match(std::wstring(L"Aug 19 2020 15:56:41"), form));
    EXPECT_TRUE(boost::regex_match(std::wstring(L"Aug  9 2020 15:56:41"), form));
    EXPECT_FALSE(boost::regex_match(std::wstring(L"Aug 09 2020 15:56:41"), form));
}

TEST_F(VersionInfoTest, ProgramBuildVersionComesFromTheBuild) {
    const BuildVersion version = GetProgramBuildVersion();
    EXPECT_EQ(FL_BUILD_VERSION_MAJOR, version.GetMajor());
    EXPECT_EQ(FL_BUILD_VERSION_MINOR, version.GetMinor());
    EXPECT_EQ(FL_BUILD_VERSION_BUILD, version.GetBuild());
    EXPECT_EQ(std::wstring(FL_BUILD_VERSION_EXTRA), version.GetVersionText());
    EXPECT_EQ(std::string(FL_BUILD_SCM_HASH), version.GetNarrowText());
    // The product's major version; the hash is empty or a short hexadecimal commit id.
    EXPECT_EQ(15u, version.GetMajor());
    EXPECT_TRUE(boost::regex_match(version.GetNarrowText(), boost::regex("[0-9a-f]*")))
        << version.GetNarrowText();
}

}  // namespace
