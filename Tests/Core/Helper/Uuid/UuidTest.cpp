#include <gtest/gtest.h>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Uuid/TrackingInfo.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace {

using boost::uuids::uuid;

// The text against a pattern: 'h' a lower-case and 'H' an upper-case hexadecimal digit, 'v' a digit of the
// RFC 4122 variant (8, 9, a, b; upper-case with 'V'); every other character stands for itself.
template <typename Text>
bool Matches(const Text& text, const std::string& pattern) {
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        const auto is = [c](const char* set) {
            for (; *set != '\0'; ++set) {
                if (static_cast<char32_t>(*set) == c) return true;
            }
            return false;
        };
        const char p = pattern[i];
        const bool ok = p == 'h'   ? is("0123456789abcdef")
                        : p == 'H' ? is("0123456789ABCDEF")
                        : p == 'v' ? is("89ab")
                        : p == 'V' ? is("89AB")
                                   : c == static_cast<char32_t>(p);
        if (!ok) return false;
    }
    return true;
}

uuid Sample() {
    return uuid{
        {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
}

TEST(UuidTest, TextForms) {
    const uuid nil = boost::uuids::nil_uuid();
    EXPECT_EQ(UuidToString(nil, UuidFormDigitsOnly), std::wstring(32, L'0'));
    EXPECT_EQ(UuidToString(nil, UuidFormBraces), L"{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(UuidToString(nil, UuidFormPlain), L"00000000-0000-0000-0000-000000000000");

    EXPECT_EQ(UuidToString(Sample(), 0), L"{01234567-89ab-cdef-fedc-ba9876543210}");
    EXPECT_EQ(UuidToString(Sample(), 1), L"0123456789abcdeffedcba9876543210");
    EXPECT_EQ(UuidToString(Sample(), 2), L"01234567-89ab-cdef-fedc-ba9876543210");
    EXPECT_EQ(UuidToString(Sample(), 7), L"01234567-89ab-cdef-fedc-ba9876543210");
    EXPECT_EQ(UuidToUtf8String(Sample(), 0), "{01234567-89ab-cdef-fedc-ba9876543210}");
    EXPECT_EQ(UuidToUtf8String(Sample(), 1), "0123456789abcdeffedcba9876543210");
    EXPECT_EQ(UuidToUtf8String(Sample(), -1), "01234567-89ab-cdef-fedc-ba9876543210");
}

TEST(UuidTest, ParsesEveryWrittenFormAndGivesNilForBadText) {
    for (int form : {0, 1, 2}) {
        EXPECT_EQ(UuidFromString(UuidToUtf8String(Sample(), form)), Sample()) << form;
        EXPECT_EQ(UuidFromWString(UuidToString(Sample(), form)), Sample()) << form;
    }
    EXPECT_EQ(UuidFromString("01234567-89AB-CDEF-FEDC-BA9876543210"), Sample());
    for (const std::string bad :
         {"", "x", "{01234567-89ab-cdef-fedc-ba9876543210", "01234567-89ab-cdef-fedc-ba987654321",
          "01234567-89ab-cdef-fedc-ba9876543210ff", "g1234567-89ab-cdef-fedc-ba9876543210"}) {
        EXPECT_TRUE(UuidFromString(bad).is_nil()) << bad;
        EXPECT_TRUE(UuidFromWString(std::wstring(bad.begin(), bad.end())).is_nil()) << bad;
    }
}

TEST(UuidTest, GeneratedUuidsAreRandomVersionFour) {
    std::set<uuid> seen;
    for (int i = 0; i < 50; ++i) {
        for (const uuid& id : {GenerateRandomUuid(), GenerateRandomUuidThreadLocal()}) {
            EXPECT_EQ(id.version(), uuid::version_random_number_based);
            EXPECT_EQ(id.variant(), uuid::variant_rfc_4122);
            seen.insert(id);
        }
    }
    EXPECT_EQ(seen.size(), 100u);
    // Other threads have providers of their own.
    uuid fromThread;
    std::thread([&] { fromThread = GenerateRandomUuidThreadLocal(); }).join();
    EXPECT_EQ(fromThread.version(), uuid::version_random_number_based);
    EXPECT_EQ(seen.count(fromThread), 0u);
}

TEST(UuidTest, NewUuidTexts) {
    EXPECT_TRUE(Matches(GenerateRandomUuidWString(UuidFormPlain), "hhhhhhhh-hhhh-4hhh-vhhh-hhhhhhhhhhhh"));
    EXPECT_TRUE(Matches(GenerateRandomUuidWString(UuidFormBraces), "{hhhhhhhh-hhhh-4hhh-vhhh-hhhhhhhhhhhh}"));
    EXPECT_TRUE(Matches(GenerateRandomUuidString(UuidFormDigitsOnly), "hhhhhhhhhhhh4hhhvhhhhhhhhhhhhhhh"));
    const std::wstring first = CreateGuidString();
    EXPECT_TRUE(Matches(first, "{HHHHHHHH-HHHH-4HHH-VHHH-HHHHHHHHHHHH}"));
    EXPECT_NE(first, CreateGuidString());
}

TEST(TrackingInfoTest, NewRecordIsNotSetAndGenerateNewKeepsTheParent) {
    flhelper::TrackingInfo info;
    EXPECT_FALSE(info.IsSet());
    EXPECT_TRUE(info.ownId.is_nil());
    EXPECT_TRUE(info.rootId.is_nil());
    EXPECT_FALSE(info.parentId.has_value());

    info.parentId = Sample();
    info.GenerateNew();
    EXPECT_TRUE(info.IsSet());
    EXPECT_EQ(info.ownId.version(), uuid::version_random_number_based);
    EXPECT_EQ(info.rootId.version(), uuid::version_random_number_based);
    EXPECT_NE(info.ownId, info.rootId);
    EXPECT_EQ(info.parentId, Sample());

    info.ClearFlag();
    EXPECT_FALSE(info.parentId.has_value());
    EXPECT_TRUE(info.IsSet());

    info.parentId = Sample();
    info.Init();
    EXPECT_EQ(info, flhelper::TrackingInfo{});
}

TEST(TrackingInfoTest, EitherIdMakesItSet) {
    flhelper::TrackingInfo ownOnly;
    ownOnly.ownId = Sample();
    flhelper::TrackingInfo rootOnly;
    rootOnly.rootId = Sample();
    flhelper::TrackingInfo parentOnly;
    parentOnly.parentId = Sample();
    EXPECT_TRUE(ownOnly.IsSet());
    EXPECT_TRUE(rootOnly.IsSet());
    EXPECT_FALSE(parentOnly.IsSet());
}

}  // namespace
