#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Platform/System/HardwareModel.h"
#include "Support/TemporaryDirectory.h"

namespace flplatform {
namespace {

class HardwareModelTest : public ::testing::Test {
protected:
    void TearDown() override { HardwareModel::SetSourceFileForTests({}); }
    fltest::TemporaryDirectory m_folder;
};

TEST_F(HardwareModelTest, TheModelIsTheTrimmedProductNameAndAbsentWhenUnreadableOrBlank) {
    struct Case {
        const char* content;  // nullptr: no file
        std::optional<std::string> model;
    };
    const Case cases[] = {
        {"Model X 9\n", "Model X 9"},
        {"  \t\n", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = m_folder.Path() + "/product_name" + std::to_string(index++);
        if (c.content != nullptr) std::ofstream(path) << c.content;
        HardwareModel::SetSourceFileForTests(path);
        EXPECT_EQ(HardwareModel::Model(), c.model) << path;
    }
}

}  // namespace
}  // namespace flplatform
