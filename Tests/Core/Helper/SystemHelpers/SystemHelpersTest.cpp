#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/SystemHelpers/SystemNames.h"
#include "Core/Helper/SystemHelpers/ValueHelpers.h"
#include "Platform/System/ProcessorInfo.h"
#include "Support/CoreRuntime.h"

namespace {

// Sets LC_ALL for the lifetime of the object and restores it afterwards.
class ScopedLcAll {
public:
    explicit ScopedLcAll(const char* value) {
        if (const char* previous = std::getenv("LC_ALL")) m_previous = previous;
        setenv("LC_ALL", value, 1);
    }
    ~ScopedLcAll() {
        if (m_previous) {
            setenv("LC_ALL", m_previous->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    ScopedLcAll(const ScopedLcAll&) = delete;
    ScopedLcAll& operator=(const ScopedLcAll&) = delete;

private:
    std::optional<std::string> m_previous;
};

class SystemHelpersTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flplatform::SetMachineNameForTests(std::nullopt);
        fltest::CoreRuntime::TearDown();
    }
};

TEST_F(SystemHelpersTest, ArchitectureNameFollowsTheProcessor) {
    flplatform::SetMachineNameForTests("x86_64");
    EXPECT_EQ(GetArchitectureName(), L"x64");
    flplatform::SetMachineNameForTests("aarch64");
    EXPECT_EQ(GetArchitectureName(), L"x64");
    flplatform::SetMachineNameForTests("i686");
    EXPECT_EQ(GetArchitectureName(), L"x86");
}

TEST_F(SystemHelpersTest, CountryCodeIsLowerCaseAndAtMostTwoCharacters) {
    const std::vector<std::pair<const char*, std::wstring>> cases = {
        {"en_US.UTF-8", L"us"}, {"de_AT", L"at"}, {"es_419.UTF-8", L"41"}, {"C", L""}, {"C.UTF-8", L""},
    };
    for (const auto& [locale, expected] : cases) {
        ScopedLcAll scoped(locale);
        EXPECT_EQ(GetLocaleCountryCode(), expected) << locale;
    }
}

TEST_F(SystemHelpersTest, MedianIsTheElementAtHalfTheSize) {
    std::vector<uint64_t> four = {5, 1, 3, 2};
    EXPECT_EQ(Median(four), 3u);
    std::vector<uint64_t> none;
    EXPECT_EQ(Median(none), 0u);
    std::vector<uint64_t> one = {42};
    EXPECT_EQ(Median(one), 42u);
    std::vector<uint64_t> odd = {9, 7, 8, 1, 100};
    EXPECT_EQ(Median(odd), 8u);
    std::vector<uint64_t> repeated = {4, 4, 1, 4, UINT64_MAX};
    EXPECT_EQ(Median(repeated), 4u);
}

TEST_F(SystemHelpersTest, SmallValueHelpers) {
    EXPECT_EQ(ClampMax2(0), 0u);
    EXPECT_EQ(ClampMax2(2), 2u);
    EXPECT_EQ(ClampMax2(3), 2u);
    EXPECT_EQ(ClampMax2(0xFFFFFFFF), 2u);
    EXPECT_EQ(GetVectorFirstValue({7, 8, 9}), 7u);
    EXPECT_EQ(GetVectorFirstValue({}), 0u);
}

}  // namespace
