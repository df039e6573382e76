#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Core/Helper/Version/FLVersionParser.h"

namespace flversion {
namespace {

using Parsed = FLVersionParser::ParsedVersion;

TEST(FLVersionParserTest, ReadsThreeNumbersAndTheExtraTextAfterOneBlank) {
    struct Case {
        std::string text;
        std::optional<Parsed> expected;
    };
    const Case cases[] = {
        {"15.0.1", Parsed{15, 0, 1, ""}},
        {"15.8.3 Beta", Parsed{15, 8, 3, "Beta"}},
        {"1.2.3 Release Candidate 2", Parsed{1, 2, 3, "Release Candidate 2"}},
        {"4294967295.0.0", Parsed{4294967295u, 0, 0, ""}},
        {"0.0.0 ", Parsed{0, 0, 0, ""}},
        {"4294967296.0.0", std::nullopt},
        {"99999999999999999999.1.1", std::nullopt},
        {"15.0", std::nullopt},
        {"15.0.", std::nullopt},
        {"15..1", std::nullopt},
        {"15.0.1-beta", std::nullopt},
        {"15.0.1.2", std::nullopt},
        {" 15.0.1", std::nullopt},
        {"v15.0.1", std::nullopt},
        {"-1.0.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FLVersionParser::parseVersion(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace flversion
