#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Management/ClientBase/CInteractionDefaults.h"

namespace {

using flclientbase::CInteractionDefaults;

// The seven access values in the order of parameters 192 to 198.
std::array<int32_t, 7> Values(const CInteractionDefaults& defaults) {
    return {defaults.GetChatAccess(),
            defaults.GetVideoAccess(),
            defaults.GetAudioAccess(),
            defaults.GetWhiteboardAccess(),
            defaults.GetSeeAllParticipantsAccess(),
            defaults.GetMarkerAccess(),
            defaults.GetShareFilesAccess()};
}

// Sets the seven values 2..8 in parameter order.
void SetAll(CInteractionDefaults& defaults) {
    defaults.SetChatAccess(2);
    defaults.SetVideoAccess(3);
    defaults.SetAudioAccess(4);
    defaults.SetWhiteboardAccess(5);
    defaults.SetSeeAllParticipantsAccess(6);
    defaults.SetMarkerAccess(7);
    defaults.SetShareFilesAccess(8);
}

constexpr std::array<int32_t, 7> AllOnes = {1, 1, 1, 1, 1, 1, 1};
constexpr std::array<int32_t, 7> TwoToEight = {2, 3, 4, 5, 6, 7, 8};

TEST(CInteractionDefaultsTest, OnlyTheCustomTypeLetsTheSettersChangeValues) {
    struct Case {
        int32_t type;
        std::array<int32_t, 7> afterSetters;
    };
    const Case cases[] = {{0, AllOnes}, {1, AllOnes}, {2, TwoToEight}, {3, AllOnes}, {-1, AllOnes}};
    for (const Case& c : cases) {
        CInteractionDefaults defaults(c.type);
        EXPECT_EQ(defaults.GetType(), c.type);
        EXPECT_EQ(Values(defaults), AllOnes) << c.type;
        SetAll(defaults);
        EXPECT_EQ(Values(defaults), c.afterSetters) << c.type;
    }
    CInteractionDefaults byDefault;
    SetAll(byDefault);
    EXPECT_EQ(byDefault.GetType(), 0);
    EXPECT_EQ(Values(byDefault), AllOnes);
}

TEST(CInteractionDefaultsTest, EmbeddedCommandCarriesItsHeaderAndEveryValueAndRoundTrips) {
    CInteractionDefaults custom(2);
    SetAll(custom);
    flhelper::BCommand outer(38, 3);
    custom.EmbedInCommand(outer, 21);

    flhelper::BCommand nested;
    nested.DeserializeByteArray(outer.GetParam(21));
    EXPECT_EQ(nested.GetCommandType(), 11);
    EXPECT_EQ(nested.GetCommandClass(), 6);
    EXPECT_EQ(nested.GetParamUInt32Optional(101), 3u);
    EXPECT_EQ(nested.GetParamLength(100), 1u);
    EXPECT_EQ(nested.GetParamUInt8(100).second, 239);
    for (uint8_t id = 191; id <= 198; ++id) EXPECT_EQ(nested.GetParamLength(id), 4u) << int(id);
    EXPECT_EQ(nested.GetParamUInt32Optional(191), 2u);
    EXPECT_EQ(nested.GetParamUInt32Optional(193), 3u);

    const CInteractionDefaults read(21, outer);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(Values(read), TwoToEight);

    CInteractionDefaults again;
    again.ReadFromCommand(nested);
    EXPECT_EQ(Values(again), TwoToEight);
}

TEST(CInteractionDefaultsTest, ReadingResetsFirstAndTakesOnlyFourByteParameters) {
    CInteractionDefaults defaults(2);
    SetAll(defaults);

    flhelper::BCommand command(11, 6);
    command.AddParamUInt32(191, 2);
    command.AddParamUInt32(192, 0);
    command.AddParamUInt8(194, 0);  // wrong size: the default stays
    defaults.ReadFromCommand(command);
    EXPECT_EQ(defaults.GetType(), 2);
    EXPECT_EQ(Values(defaults), (std::array<int32_t, 7>{0, 1, 1, 1, 1, 1, 1}));  // no 193: video stays 1
}

TEST(CInteractionDefaultsTest, OuterCommandWithoutTheParameterGivesTheDefaults) {
    const flhelper::BCommand outer(38, 3);
    const CInteractionDefaults defaults(21, outer);
    EXPECT_EQ(defaults.GetType(), 0);
    EXPECT_EQ(Values(defaults), AllOnes);
}

TEST(CInteractionDefaultsTest, AParameterThatIsNoCommandThrowsTheParserException) {
    flhelper::BCommand outer(38, 3);
    const std::vector<uint8_t> truncated = {11, 2, 191, 4, 0};  // announces two parameters, ends inside one
    outer.AddParam(21, truncated.data(), truncated.size());
    EXPECT_THROW(CInteractionDefaults(21, outer), flstd::CException);
}

TEST(CInteractionDefaultsTest, ToStringListsTheValuesInAlphabeticalOrder) {
    CInteractionDefaults defaults(2);
    SetAll(defaults);  // chat 2, video 3, audio 4, whiteboard 5, see-all 6, marker 7, share-files 8
    EXPECT_EQ(defaults.ToString(), L"CInteractionDefaults = (2) [ 4,2,7,6,8,3,5]");
    EXPECT_EQ(CInteractionDefaults().ToString(), L"CInteractionDefaults = (0) [ 1,1,1,1,1,1,1]");
}

}  // namespace
