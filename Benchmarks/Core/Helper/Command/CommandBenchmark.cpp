#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"

namespace {

using flhelper::BCommand;

// A command like the session traffic: a few small numbers, texts, a participant id and one larger payload.
BCommand MixedCommand(size_t payloadSize) {
    static std::vector<uint8_t> payload;
    payload.assign(payloadSize, 0x5A);
    BCommand command(63, BCommand::StreamId{12});
    command.AddParamUInt8(1, 3);
    command.AddParamBool(2, true);
    command.AddParamUInt32(3, 0xDEADBEEF);
    command.AddParamUInt64(4, 0x0102030405060708ULL);
    command.AddParamString(5, L"Meeting room \u00C4 \u20AC");
    command.AddParamNarrowString(6, "narrow-text-value");
    command.AddParamVectorOfInt(7, {1, 2, 3, 4});
    command.AddParamParticipantID(0x0000000700000009ULL);
    command.AddParamUInt32(BCommand::ParamCommandID, 42);
    command.AddParam(8, payload.data(), payload.size());
    return command;
}

void BM_Serialize(benchmark::State& state) {
    const BCommand command = MixedCommand(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(command.Serialize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * command.GetWireSize()));
}
BENCHMARK(BM_Serialize)->Arg(64)->Arg(4096)->Arg(65536);

void BM_Deserialize(benchmark::State& state) {
    const flstd::ByteArrayWrapper wire = MixedCommand(static_cast<size_t>(state.range(0))).Serialize();
    for (auto _ : state) {
        BCommand command;
        command.DeserializeByteArray(wire);
        benchmark::DoNotOptimize(command);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.GetLength()));
}
BENCHMARK(BM_Deserialize)->Arg(64)->Arg(4096)->Arg(65536);

void BM_SerializeRangeWindows(benchmark::State& state) {
    const BCommand command = MixedCommand(4096);
    const uint64_t size = command.GetWireSize();
    std::vector<uint8_t> window(1024);
    for (auto _ : state) {
        for (uint64_t offset = 0; offset < size; offset += window.size()) {
            const uint64_t count = std::min<uint64_t>(window.size(), size - offset);
            command.SerializeRange(window.data(), offset, count);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SerializeRangeWindows);

void BM_TypedGetters(benchmark::State& state) {
    const BCommand command = MixedCommand(64);
    for (auto _ : state) {
        benchmark::DoNotOptimize(command.GetParamUInt32(3));
        benchmark::DoNotOptimize(command.GetParamString(5));
        benchmark::DoNotOptimize(command.GetParamParticipantID());
        benchmark::DoNotOptimize(command.GetCommandClass());
    }
}
BENCHMARK(BM_TypedGetters);

}  // namespace
