#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Helper/Version/VersionString.h"
#include "Support/CoreRuntime.h"

namespace {

using flversion::BuildVersion;
using flversion::VersionString;

class VersionStringTest : public fltest::CoreRuntime {};

struct ParseCase {
    std::wstring text;
    uint32_t major;
    uint32_t minor;
    uint32_t build;
};

TEST_F(VersionStringTest, ParseReadsNumbersAndKeepsTheWholeText) {
    const ParseCase cases[] = {
        {L"15.8.3", 15, 8, 3},
        {L"Version 15.8.3 Beta", 15, 8, 3},
        {L"15", 15, 0, 0},
        {L"15..8", 15, 8, 0},
        {L"", 0, 0, 0},
        {L"no digits at all", 0, 0, 0},
        {L"1.2.3.4", 1, 2, 3},  // pieces after the third are ignored
        {L"v4294967295.0.7", 4294967295u, 0, 7},
        {L"15.4294967296.2", 15, 0, 2},  // out of range leaves the number alone
        {L"15.-3.2", 15, 0, 2},          // a sign is not a number (no wrap to a huge minor)
        {L"15.+3.2", 15, 0, 2},
        {L"15.8.3 Beta 2", 15, 8, 0},  // "3 Beta 2" is not a number
        {L"..15...8..", 15, 8, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        const VersionString version(c.text);
        EXPECT_EQ(c.major, version.GetMajor());
        EXPECT_EQ(c.minor, version.GetMinor());
        EXPECT_EQ(c.build, version.GetBuild());
        EXPECT_EQ(c.text, version.ToString());
    }
}

TEST_F(VersionStringTest, ParseLeavesNumbersWithoutAPieceUnchanged) {
    VersionString version;
    version.SetMinor(4);
    version.SetBuild(9);
    version.Parse(L"Release 16");
    EXPECT_EQ(16u, version.GetMajor());
    EXPECT_EQ(4u, version.GetMinor());
    EXPECT_EQ(9u, version.GetBuild());
    EXPECT_EQ(L"Release 16", version.ToString());
}

TEST_F(VersionStringTest, UnparsedVersionKeepsItsFirstFormattedText) {
    VersionString version;
    EXPECT_EQ(L"0.0.0", version.ToString());
    version.SetMajor(7);
    EXPECT_EQ(L"0.0.0", version.ToString());
    EXPECT_EQ(L"7.0.0", version.Format());

    VersionString later;
    later.SetMajor(7);
    later.SetBuild(12);
    EXPECT_EQ(L"7.0.12", later.ToString());
    later.SetBuild(13);
    EXPECT_EQ(L"7.0.12", later.ToString());
    EXPECT_EQ(L"7.0.13", later.Format());
}

TEST_F(VersionStringTest, ToStringAnswersTheParsedTextEvenWhenEmpty) {
    struct Case {
        const char* name;
        std::function<void(VersionString&)> steps;
        std::wstring text;
        std::wstring formatted;
    };
    const Case cases[] = {
        {"parsed from nothing", [](VersionString& v) { v.Parse(L""); }, L"", L"0.0.0"},
        {"parsed from nothing, then a number set",
         [](VersionString& v) {
             v.Parse(L"");
             v.SetMajor(7);
         },
         L"", L"7.0.0"},
        {"a copy of one parsed from nothing",
         [](VersionString& v) {
             VersionString parsed;
             parsed.Parse(L"");
             v = VersionString(parsed);
         },
         L"", L"0.0.0"},
        {"parsed from numbers", [](VersionString& v) { v.Parse(L"15.1.2"); }, L"15.1.2", L"15.1.2"},
        {"parsed from a sentence", [](VersionString& v) { v.Parse(L"Version 15.8.3 Beta"); },
         L"Version 15.8.3 Beta", L"15.8.3"},
        {"never parsed", [](VersionString&) {}, L"0.0.0", L"0.0.0"},
        {"never parsed, asked, then a number set",
         [](VersionString& v) {
             v.ToString();
             v.SetMajor(7);
         },
         L"0.0.0", L"7.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersionString version;
        c.steps(version);
        EXPECT_EQ(c.text, version.ToString());
        EXPECT_EQ(c.formatted, version.Format());
    }
}

TEST_F(VersionStringTest, ParsedVersionFormatsNumbersButReturnsItsText) {
    VersionString version(L"Version 15.8.3 Beta");
    version.SetMinor(9);
    EXPECT_EQ(L"Version 15.8.3 Beta", version.ToString());
    EXPECT_EQ(L"15.9.3", version.Format());
}

TEST_F(VersionStringTest, CopyAndAssignmentCarryNumbersAndText) {
    const VersionString parsed(L"Version 15.8.3 Beta");
    const VersionString copy(parsed);
    EXPECT_EQ(L"Version 15.8.3 Beta", copy.ToString());
    EXPECT_EQ(15u, copy.GetMajor());
    EXPECT_EQ(3u, copy.GetBuild());

    VersionString assigned(L"1.2.3");
    assigned = parsed;
    EXPECT_EQ(L"Version 15.8.3 Beta", assigned.ToString());
    EXPECT_EQ(8u, assigned.GetMinor());

    // A copy taken before the first ToString formats its own numbers later.
    VersionString unparsed;
    unparsed.SetMajor(3);
    VersionString unparsedCopy(unparsed);
    unparsedCopy.SetMinor(1);
    EXPECT_EQ(L"3.1.0", unparsedCopy.ToString());
    EXPECT_EQ(L"3.0.0", unparsed.ToString());

    assigned = assigned;  // self-assignment must neither deadlock nor lose data
    EXPECT_EQ(L"Version 15.8.3 Beta", assigned.ToString());
}

TEST_F(VersionStringTest, IsAtLeastComparesMajorMinorBuild) {
    const VersionString version(L"15.8.3");
    struct Case {
        std::wstring other;
        bool expected;
    };
    const Case cases[] = {
        {L"15.8.3", true},   {L"15.9.0", false}, {L"14.99.99", true},
        {L"16.0.0", false},  {L"15.8.2", true},  {L"15.8.4", false},
        {L"15.7.100", true}, {L"0.0.0", true},   {L"4294967295.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "other " << c.other);
        EXPECT_EQ(c.expected, version.IsAtLeast(VersionString(c.other)));
    }
    EXPECT_TRUE(version.IsAtLeast(BuildVersion(15, 8, 3, L" Beta", "abc")));
    EXPECT_FALSE(version.IsAtLeast(BuildVersion(15, 8, 4, L"", "")));
}

TEST_F(VersionStringTest, ValidityAndCompleteness) {
    EXPECT_TRUE(VersionString(L"15.8.0").IsIncomplete());
    EXPECT_TRUE(VersionString(L"15.8.0").IsValid());
    EXPECT_FALSE(VersionString(L"15.8.3").IsIncomplete());
    EXPECT_TRUE(VersionString(L"0.8.3").IsIncomplete());
    EXPECT_FALSE(VersionString(L"0.8.3").IsValid());
    EXPECT_FALSE(VersionString().IsValid());
}

TEST_F(VersionStringTest, BuildVersionHoldsItsParts) {
    const BuildVersion version(15, 8, 3, L" Beta", "0123abcd");
    EXPECT_EQ(15u, version.GetMajor());
    EXPECT_EQ(8u, version.GetMinor());
    EXPECT_EQ(3u, version.GetBuild());
    EXPECT_EQ(L" Beta", version.GetVersionText());
    EXPECT_EQ("0123abcd", version.GetNarrowText());

    BuildVersion copy = version;
    EXPECT_EQ(version, copy);
    copy = BuildVersion(15, 8, 3, L" Beta", "");
    EXPECT_FALSE(version == copy);
    EXPECT_EQ(BuildVersion(), BuildVersion(0, 0, 0, L"", ""));
}

}  // namespace
