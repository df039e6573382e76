#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"

namespace {

// A few KB of text mixing ASCII with two-, three- and four-byte UTF-8 sequences, like user-visible
// names and chat lines.
std::wstring MixedWideText() {
    const std::wstring piece =
        L"Meeting with J\u00FCrgen \u00C5sa and \u674E\u534E \U0001F600 at 10:30, room 4b. ";
    std::wstring text;
    while (text.size() < 4096) {
        text += piece;
    }
    return text;
}

std::vector<uint8_t> PseudoRandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    uint32_t state = 0x12345678;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

void BM_Utf8ToWide(benchmark::State& state) {
    const std::string utf8 = flstd::WideToUtf8(MixedWideText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(flstd::Utf8ToWide(utf8));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(BM_Utf8ToWide);

void BM_WideToUtf8(benchmark::State& state) {
    const std::wstring wide = MixedWideText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(flstd::WideToUtf8(wide));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wide.size()));
}
BENCHMARK(BM_WideToUtf8);

void BM_Base64Encode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = PseudoRandomBytes(64 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(flstd::Base64Encode(bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Encode);

void BM_Base64Decode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = PseudoRandomBytes(64 * 1024);
    const std::wstring text = flstd::Base64Encode(bytes.data(), bytes.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(flstd::Base64Decode(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Decode);

}  // namespace
