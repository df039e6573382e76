#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/System/CpuExtensions.h"

namespace {

TEST(CpuExtensionsTest, HighestLevelOfTheFeatures) {
    struct Case {
        std::set<std::string, std::less<>> features;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"sse2"}, "SSE2"},
        {{"sse2", "sse3"}, "SSE3"},
        {{"sse2", "sse3", "ssse3"}, "SSSE3"},
        {{"sse2", "sse3", "ssse3", "sse4.1"}, "SSE4.1"},
        {{"sse2", "sse3", "ssse3", "sse4.1", "sse4.2"}, "SSE4.2"},
        {{"sse2", "sse4.2", "avx"}, "AVX"},
        {{"sse2", "sse4.2", "avx", "avx2"}, "AVX2"},
        // AVX-512 counts only with all four parts the wide kernels use.
        {{"sse2", "avx", "avx2", "avx512f"}, "AVX2"},
        {{"sse2", "avx", "avx2", "avx512f", "avx512bw", "avx512dq"}, "AVX2"},
        {{"sse2", "avx", "avx2", "avx512f", "avx512bw", "avx512dq", "avx512vl"}, "AVX512"},
        // Features the levels do not know change nothing.
        {{"mmx", "popcnt"}, ""},
    };
    for (const Case& c : cases) {
        const auto has = [&c](std::string_view feature) { return c.features.contains(feature); };
        EXPECT_EQ(flplatform::CpuExtensionsTextForX86(has), c.expected) << c.expected;
    }
    EXPECT_EQ(flplatform::CpuExtensionsTextForX86({}), "");
}

TEST(CpuExtensionsTest, ThisMachine) {
    const std::string text = flplatform::GetCpuExtensionsText();
    const std::set<std::string> known = {"AVX512", "AVX2", "AVX",  "SSE4.2", "SSE4.1",
                                         "SSSE3",  "SSE3", "SSE2", "NEON"};
#if defined(__x86_64__) || defined(__aarch64__)
    // Every 64-bit x86 processor has SSE2, every 64-bit ARM processor NEON.
    EXPECT_TRUE(known.contains(text)) << text;
#else
    EXPECT_TRUE(text.empty() || known.contains(text)) << text;
#endif
}

}  // namespace
