#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/BCommandReader.h"

namespace {

using flhelper::BCommand;
using flhelper::BCommandReader;
using fltest::ToByteArray;

TEST(BCommandReader, ReadsFieldsOnlyWithTheirExactSize) {
    BCommand command(38, 3);
    command.AddParamBool(1, true);
    command.AddParamUInt32(2, 0xFFFFFFFE);
    command.AddParamNarrowString(3, "abc");
    command.AddParamUInt16(4, 7);
    command.AddEmptyParam(5);

    BCommandReader reader;
    reader.Set(command);
    EXPECT_TRUE(reader.IsClass(3));
    EXPECT_FALSE(reader.IsClass(4));
    EXPECT_TRUE(reader.IsType(38));
    EXPECT_FALSE(reader.IsType(3));

    bool flag = false;
    uint32_t u = 0;
    int32_t i = 0;
    std::string text;
    EXPECT_TRUE(reader.GetBool(1, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader.GetUInt32(2, u));
    EXPECT_EQ(u, 0xFFFFFFFEu);
    EXPECT_TRUE(reader.GetInt32(2, i));
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(reader.GetNarrowString(3, text));
    EXPECT_EQ(text, "abc");

    // Wrong sizes, absent and empty parameters: false and the zero value.
    EXPECT_FALSE(reader.GetBool(2, flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(reader.GetUInt32(4, u));
    EXPECT_EQ(u, 0u);
    EXPECT_FALSE(reader.GetInt32(9, i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(reader.GetNarrowString(5, text));
    EXPECT_EQ(text, "");
}

TEST(BCommandReader, UnboundReaderAnswersFalseAndSharedCommandsStayAlive) {
    const BCommandReader unbound;
    uint32_t u = 5;
    EXPECT_FALSE(unbound.IsClass(0));
    EXPECT_FALSE(unbound.IsType(0));
    EXPECT_FALSE(unbound.GetUInt32(1, u));

    auto command = std::make_shared<BCommand>(1, 2);
    command->AddParamUInt32(1, 42);
    const BCommandReader reader{std::shared_ptr<const BCommand>(command)};
    command.reset();
    EXPECT_TRUE(reader.IsClass(2));
    EXPECT_TRUE(reader.GetUInt32(1, u));
    EXPECT_EQ(u, 42u);
}

}  // namespace
