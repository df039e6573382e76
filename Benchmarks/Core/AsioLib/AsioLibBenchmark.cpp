#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <vector>

#include "Core/AsioLib/CCommandStreamParser.h"
#include "Core/Helper/Frame/BitScramble.h"
#include "Core/Helper/Frame/CCommand.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t count) {
    std::mt19937 random(42);
    std::vector<uint8_t> bytes(count);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

// 1000 scrambled V1 frames of 1 KB payload each, back to back in one buffer.
std::vector<uint8_t> ThousandFrames() {
    const std::vector<uint8_t> payload = RandomBytes(1024);
    const flhelper::CCommand command(flhelper::CMD_DATA, payload.data(), payload.size());
    std::stringbuf sink;
    for (int i = 0; i < 1000; ++i) command.PushInStreambuf(sink);
    const std::string text = sink.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}

void BM_ParseThousandFramesOfOneKilobyte(benchmark::State& state) {
    const std::vector<uint8_t> stream = ThousandFrames();
    flasiolib::CCommandStreamParser parser;
    flhelper::CCommand command;
    flasiolib::CCommandHeaderView header;
    for (auto _ : state) {
        parser.Append(stream.data(), stream.size());
        int frames = 0;
        while (!parser.Parse(command, header)) ++frames;
        if (frames != 1000) state.SkipWithError("wrong frame count");
        benchmark::DoNotOptimize(command.GetData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_ParseThousandFramesOfOneKilobyte);

void BM_Scramble32Kilobytes(benchmark::State& state) {
    std::vector<uint8_t> bytes = RandomBytes(32768);
    for (auto _ : state) {
        flhelper::BitScramble(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32768);
}
BENCHMARK(BM_Scramble32Kilobytes);

void BM_Descramble32Kilobytes(benchmark::State& state) {
    std::vector<uint8_t> bytes = RandomBytes(32768);
    for (auto _ : state) {
        flhelper::BitDescramble(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32768);
}
BENCHMARK(BM_Descramble32Kilobytes);

}  // namespace
