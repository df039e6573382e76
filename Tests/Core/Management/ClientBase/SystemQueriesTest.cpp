#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Management/ClientBase/SystemQueries.h"
#include "Platform/System/ProcessorInfo.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace {

using namespace flclientbase;

class SystemQueriesTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flplatform::SetCpuInfoFileForTests("");
        CoreRuntime::TearDown();
    }
    std::string Write(const std::string& name, const std::string& content) const {
        const std::string path = m_dir.Path() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    fltest::TemporaryDirectory m_dir;
};

TEST_F(SystemQueriesTest, PlatformKindIsTwo) { EXPECT_EQ(GetPlatformInfoKind(), 2); }

TEST_F(SystemQueriesTest, HomeFolderIsRootForTheSuperUser) {
    const std::wstring expected =
        IsProcessOwnerRoot() ? std::wstring(L"/") : std::wstring(Home().begin(), Home().end()) + L"/";
    EXPECT_EQ(GetUserHomeFolder(), expected);
}

TEST_F(SystemQueriesTest, ProcessorFactsComeFromTheProcessorInformation) {
    std::string content;
    const char* blocks[][3] = {
        {"0", "0", "800.000"}, {"0", "0", "3400.512"}, {"0", "1", "1200.000"}, {"1", "0", "2000.000"}};
    int processor = 0;
    for (const auto& block : blocks) {
        content += "processor\t: " + std::to_string(processor++) + "\ncpu MHz\t\t: " + block[2] +
                   "\nphysical id\t: " + block[0] + "\ncore id\t\t: " + block[1] + "\n\n";
    }
    flplatform::SetCpuInfoFileForTests(Write("cpuinfo", content));
    EXPECT_EQ(GetPhysicalProcessorCount(), 3u);
    EXPECT_EQ(GetMaximumProcessorFrequency(), 3400u);

    flplatform::SetCpuInfoFileForTests(Write("bare", "processor\t: 0\nBogoMIPS\t: 50.00\n"));
    EXPECT_EQ(GetPhysicalProcessorCount(), 0u);
    EXPECT_EQ(GetMaximumProcessorFrequency(), 0u);
}

}  // namespace
