#include "Platform/System/CpuExtensions.h"

#include <array>
#include <utility>

namespace flplatform {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// The compiler's test takes only literal names, so every name the levels use is spelled out here.
bool X86Supports(std::string_view feature) {
    __builtin_cpu_init();
    if (feature == "avx512f") return __builtin_cpu_supports("avx512f");
    if (feature == "avx512bw") return __builtin_cpu_supports("avx512bw");
    if (feature == "avx512dq") return __builtin_cpu_supports("avx512dq");
    if (feature == "avx512vl") return __builtin_cpu_supports("avx512vl");
    if (feature == "avx2") return __builtin_cpu_supports("avx2");
    if (feature == "avx") return __builtin_cpu_supports("avx");
    if (feature == "sse4.2") return __builtin_cpu_supports("sse4.2");
    if (feature == "sse4.1") return __builtin_cpu_supports("sse4.1");
    if (feature == "ssse3") return __builtin_cpu_supports("ssse3");
    if (feature == "sse3") return __builtin_cpu_supports("sse3");
    if (feature == "sse2") return __builtin_cpu_supports("sse2");
    return false;
}
#endif

}  // namespace

std::string CpuExtensionsTextForX86(const std::function<bool(std::string_view feature)>& hasFeature) {
    if (!hasFeature) return {};
    if (hasFeature("avx512f") && hasFeature("avx512bw") && hasFeature("avx512dq") && hasFeature("avx512vl")) {
        return "AVX512";
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLevels{{
        {"avx2", "AVX2"},
        {"avx", "AVX"},
        {"sse4.2", "SSE4.2"},
        {"sse4.1", "SSE4.1"},
        {"ssse3", "SSSE3"},
        {"sse3", "SSE3"},
        {"sse2", "SSE2"},
    }};
    for (const auto& [feature, text] : kLevels) {
        if (hasFeature(feature)) return std::string(text);
    }
    return {};
}

std::string GetCpuExtensionsText() {
#if defined(__x86_64__) || defined(__i386__)
    return CpuExtensionsTextForX86(X86Supports);
#elif defined(__aarch64__)
    // Advanced SIMD is part of every 64-bit ARM processor.
    return "NEON";
#else
    return {};
#endif
}

}  // namespace flplatform
