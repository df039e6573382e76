#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/Helper/StreamData/StreamDataFactory.h"

namespace {

constexpr std::size_t kDataSize = 1000000;
// Pushes of the size a sending stream typically hands over, each flushed as a send would be.
constexpr std::size_t kPushSize = 16384;

// Protocol-like text: words, numbers and line breaks.
const std::vector<std::uint8_t>& TextLikeData() {
    static const std::vector<std::uint8_t> data = [] {
        static const char* const kWords[] = {"meeting", "participant", "screen", "audio",   "video", "chat",
                                             "stream",  "presenter",   "router", "session", "id",    "="};
        std::mt19937 generator(7);
        std::vector<std::uint8_t> bytes;
        bytes.reserve(kDataSize + 32);
        while (bytes.size() < kDataSize) {
            const std::string piece = std::string(kWords[generator() % 12]) +
                                      std::to_string(generator() % 1000) +
                                      (generator() % 7 == 0 ? "\n" : " ");
            bytes.insert(bytes.end(), piece.begin(), piece.end());
        }
        bytes.resize(kDataSize);
        return bytes;
    }();
    return data;
}

std::vector<std::uint8_t> Compress(flhelper::IStreamData& compressor,
                                   const std::vector<std::uint8_t>& input) {
    for (std::size_t pos = 0; pos < input.size(); pos += kPushSize) {
        compressor.Push(input.data() + pos, std::min(kPushSize, input.size() - pos), true);
    }
    std::vector<std::uint8_t> out(compressor.GetSize());
    compressor.Pop(out.data(), out.size());
    return out;
}

void BM_Compress(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto factory = flhelper::StreamDataFactory::CreateFactory();
    const auto& input = TextLikeData();
    std::size_t compressedSize = 0;
    for (auto _ : state) {
        const auto compressor = factory->Create(false, kind, false);
        compressedSize = Compress(*compressor, input).size();
        benchmark::DoNotOptimize(compressedSize);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    state.counters["ratio_pct"] =
        static_cast<double>(compressedSize) * 100.0 / static_cast<double>(input.size());
}

void BM_Decompress(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto factory = flhelper::StreamDataFactory::CreateFactory();
    const auto& input = TextLikeData();
    const auto compressor = factory->Create(false, kind, false);
    const std::vector<std::uint8_t> compressed = Compress(*compressor, input);
    std::vector<std::uint8_t> out(input.size());
    for (auto _ : state) {
        const auto decompressor = factory->Create(true, kind, false);
        decompressor->Push(compressed.data(), compressed.size(), false);
        if (!decompressor->Pop(out.data(), out.size()) || out != input) {
            state.SkipWithError("round trip failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

BENCHMARK(BM_Compress)->Arg(2)->Arg(8)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Arg(2)->Arg(8)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
