#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/DoubleLayeredDataBCommandParser.h"
#include "Core/Helper/CommandParser/ParserTestSupport.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::DoubleLayeredDataBCommandParser;
using fltest::ParserBytes;
using fltest::WireBytes;

class DoubleLayeredParserTest : public fltest::CoreRuntime {
protected:
    void WriteLayers(const ParserBytes& main, const ParserBytes& side) {
        parser.Write(main.data(), main.size(), side.data(), side.size());
    }

    static BCommand SideCommand(uint8_t kind) {
        BCommand side(40);
        side.AddParamUInt8(BCommand::ParamDoubleLayerKind, kind);
        side.AddParamUInt32(1, 0xABCD);
        return side;
    }

    DoubleLayeredDataBCommandParser parser{flhelper::StreamDataCompression::None};
};

TEST_F(DoubleLayeredParserTest, LoneSideCommandBecomesACarrierWhenFlagged) {
    struct Case {
        uint8_t kind;
        uint8_t carrierType;
    };
    for (const Case& c : {Case{1, 86}, Case{2, 87}, Case{3, 85}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const BCommand side = SideCommand(c.kind);
        parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
        WriteLayers({}, WireBytes(side));
        auto carrier = parser.GetNextCommand();
        ASSERT_TRUE(carrier);
        EXPECT_EQ(carrier->GetCommandType(), c.carrierType);
        EXPECT_EQ(carrier->GetCommandClass(), 4);
        EXPECT_EQ(carrier->GetParamIds(), std::vector<uint8_t>{BCommand::ParamCommandClass});
        ASSERT_TRUE(carrier->GetEmbeddedCommand());
        EXPECT_EQ(*carrier->GetEmbeddedCommand(), side);
        // The flag held for one read only.
        EXPECT_FALSE(parser.GetNextCommand());
    }
    EXPECT_TRUE(parser.IsIdle());
}

TEST_F(DoubleLayeredParserTest, LoneSideCommandOfAnotherKindGivesNothing) {
    for (uint8_t kind : {0, 4, 255}) {
        parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
        WriteLayers({}, WireBytes(SideCommand(kind)));
        EXPECT_FALSE(parser.GetNextCommand()) << static_cast<int>(kind);
    }
    // Parameter 253 must be exactly one byte.
    BCommand wide(40);
    wide.AddParamUInt16(BCommand::ParamDoubleLayerKind, 1);
    parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
    WriteLayers({}, WireBytes(wide));
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsIdle());
}

TEST_F(DoubleLayeredParserTest, LoneSideCommandWithoutTheFlagIsDropped) {
    WriteLayers({}, WireBytes(SideCommand(2)));
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsIdle());
    // Dropped, not kept for a later read.
    parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
    EXPECT_FALSE(parser.GetNextCommand());
}

TEST_F(DoubleLayeredParserTest, MainCommandCarriesTheSideCommand) {
    BCommand main(63, BCommand::StreamId{5});
    main.AddParamString(1, L"payload");
    const BCommand side = SideCommand(2);
    WriteLayers(WireBytes(main), WireBytes(side));
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(*command, main);
    ASSERT_TRUE(command->GetEmbeddedCommand());
    EXPECT_EQ(*command->GetEmbeddedCommand(), side);
    EXPECT_EQ(command->GetRoutingWord(), 1);
    EXPECT_FALSE(parser.GetNextCommand());

    // A main command alone has no embedded command; the flag does not change that.
    parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
    WriteLayers(WireBytes(main), {});
    command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_FALSE(command->GetEmbeddedCommand());
    // The flags were passed on to the inner parsers and stamped there.
    EXPECT_EQ(command->GetRoutingWord(), DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
}

TEST_F(DoubleLayeredParserTest, ResetParseStateClearsTheFlagAndBothLayers) {
    parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
    WriteLayers({0x07, 0x01}, {0x28, 0x01});
    EXPECT_FALSE(parser.GetNextCommand());
    parser.SetFlags(DoubleLayeredDataBCommandParser::FlagSideCommandAlone);
    EXPECT_FALSE(parser.IsIdle());

    parser.ResetParseState();
    EXPECT_TRUE(parser.IsIdle());
    WriteLayers({}, WireBytes(SideCommand(1)));
    EXPECT_FALSE(parser.GetNextCommand());
}

TEST_F(DoubleLayeredParserTest, ResetStartsBothLayersAfresh) {
    WriteLayers({0x07, 0x01}, {0x28});
    EXPECT_FALSE(parser.IsIdle());
    parser.Reset();
    EXPECT_TRUE(parser.IsIdle());
    EXPECT_EQ(parser.GetCompressionKind(), flhelper::StreamDataCompression::None);
}

TEST_F(DoubleLayeredParserTest, OverlongLengthInEitherLayerIsReported) {
    parser.SetMaxParamLength(16);
    EXPECT_EQ(parser.GetMaxParamLength(), 16u);
    WriteLayers({}, {0x28, 0x01, 0x01, 0x11, 0x00, 0x00, 0x00});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsMalformed());
    parser.ResetParseState();
    EXPECT_FALSE(parser.IsMalformed());
}

}  // namespace
