#include "ComparisonSupport.h"

#include <random>
#include <utility>

namespace flbench {

namespace {

constexpr std::size_t kCorpusSize = 4u << 20;

}  // namespace

const std::vector<MessageSize>& MessageSizes() {
    static const std::vector<MessageSize> sizes = {
        {64, "64B"}, {1024, "1KiB"}, {64u << 10, "64KiB"}, {1u << 20, "1MiB"}};
    return sizes;
}

const std::vector<std::uint8_t>& Corpus() {
    static const std::vector<std::uint8_t> corpus = [] {
        static const char* const kWords[] = {"meeting", "participant", "screen",  "audio",     "video",
                                             "chat",    "stream",      "router",  "presenter", "session",
                                             "id",      "=",           "cursor",  "frame",     "keyframe",
                                             "quality", "bandwidth",   "latency", "buddy",     "master"};
        constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);
        std::mt19937 generator(20240607);
        std::vector<std::uint8_t> bytes;
        bytes.reserve(kCorpusSize + 64);
        std::string piece;
        while (bytes.size() < kCorpusSize) {
            piece = kWords[generator() % kWordCount];
            piece += std::to_string(generator() % 100000);
            piece += generator() % 9 == 0 ? '\n' : ' ';
            bytes.insert(bytes.end(), piece.begin(), piece.end());
        }
        bytes.resize(kCorpusSize);
        return bytes;
    }();
    return corpus;
}

void RegisterPair(const std::string& op, const MessageSize& size, BenchmarkBody wrapper, BenchmarkBody raw,
                  const std::string& rawLabel) {
    benchmark::RegisterBenchmark(("Wrapper/" + op + "/" + size.name).c_str(), [body = std::move(wrapper)](
                                                                                  benchmark::State& state) {
        body(state);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Raw/" + op + "/" + size.name).c_str(), [body = std::move(raw), rawLabel](
                                                                              benchmark::State& state) {
        body(state);
        state.SetLabel(rawLabel);
    })->Unit(benchmark::kMicrosecond);
}

void SetBytes(benchmark::State& state, std::uint64_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytesPerIteration));
}

}  // namespace flbench
