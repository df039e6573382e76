#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParser.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"

namespace {

using flhelper::BCommand;

constexpr int kCommandCount = 10000;
// Bytes handed to the parser per Write, like the payload of one received frame.
constexpr size_t kSliceSize = 1400;

// Small session commands: a stream id, a counter, a short text and a few payload bytes.
std::vector<BCommand> SmallCommands() {
    std::vector<BCommand> commands;
    commands.reserve(kCommandCount);
    const uint8_t payload[24] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (int i = 0; i < kCommandCount; ++i) {
        BCommand command(63, BCommand::StreamId{7});
        command.AddParamUInt32(1, static_cast<uint32_t>(i));
        command.AddParamString(2, L"cursor");
        command.AddParam(3, payload, sizeof(payload));
        commands.push_back(std::move(command));
    }
    return commands;
}

// The byte stream a sender of the kind produces for the commands, flushed every 16 commands.
std::vector<uint8_t> SentStream(int kind, const std::vector<BCommand>& commands) {
    auto sender = flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, false);
    for (size_t i = 0; i < commands.size(); ++i) {
        commands[i].SerializeToStream(*sender);
        if (i % 16 == 15) sender->Flush();
    }
    sender->Flush();
    std::vector<uint8_t> bytes(sender->GetSize());
    sender->Pop(bytes.data(), bytes.size());
    return bytes;
}

void ParseStream(benchmark::State& state, int kind) {
    const std::vector<BCommand> commands = SmallCommands();
    const std::vector<uint8_t> stream = SentStream(kind, commands);
    uint64_t wireBytes = 0;
    for (const BCommand& command : commands) wireBytes += command.GetWireSize();

    for (auto _ : state) {
        flhelper::BCommandParser parser(kind);
        int parsed = 0;
        for (size_t offset = 0; offset < stream.size(); offset += kSliceSize) {
            parser.Write(stream.data() + offset, std::min(kSliceSize, stream.size() - offset));
            while (auto command = parser.GetNextCommand()) {
                benchmark::DoNotOptimize(command);
                ++parsed;
            }
        }
        if (parsed != kCommandCount) state.SkipWithError("commands lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCommandCount);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wireBytes));
}

// The whole stream in one Write, the parser's largest parameter length given as the argument: at the
// default (32 MiB) the stream is inflated at once; at 16 KiB most of it waits compressed and is inflated
// as the commands are taken.
void ParseOneWrite(benchmark::State& state, int kind) {
    const std::vector<BCommand> commands = SmallCommands();
    const std::vector<uint8_t> stream = SentStream(kind, commands);
    uint64_t wireBytes = 0;
    for (const BCommand& command : commands) wireBytes += command.GetWireSize();

    for (auto _ : state) {
        flhelper::BCommandParser parser(kind);
        parser.SetMaxParamLength(static_cast<uint32_t>(state.range(0)));
        parser.Write(stream.data(), stream.size());
        int parsed = 0;
        while (auto command = parser.GetNextCommand()) {
            benchmark::DoNotOptimize(command);
            ++parsed;
        }
        if (parsed != kCommandCount) state.SkipWithError("commands lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCommandCount);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wireBytes));
}

void BM_ParseZLibOneWrite(benchmark::State& state) {
    ParseOneWrite(state, flhelper::StreamDataCompression::ZLibLevel6);
}
BENCHMARK(BM_ParseZLibOneWrite)->Arg(0x2000000)->Arg(0x4000)->Unit(benchmark::kMillisecond);

void BM_ParseLZ4OneWrite(benchmark::State& state) {
    ParseOneWrite(state, flhelper::StreamDataCompression::LZ4);
}
BENCHMARK(BM_ParseLZ4OneWrite)->Arg(0x2000000)->Arg(0x4000)->Unit(benchmark::kMillisecond);

void BM_ParseUncompressed(benchmark::State& state) {
    ParseStream(state, flhelper::StreamDataCompression::None);
}
BENCHMARK(BM_ParseUncompressed)->Unit(benchmark::kMillisecond);

void BM_ParseLZ4(benchmark::State& state) { ParseStream(state, flhelper::StreamDataCompression::LZ4); }
BENCHMARK(BM_ParseLZ4)->Unit(benchmark::kMillisecond);

}  // namespace
