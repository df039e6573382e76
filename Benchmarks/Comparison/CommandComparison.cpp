// Commands and frames against memcpy of the same bytes.
//
// Command: a session command with a stream id, a counter and one payload parameter of the given size;
// Serialize builds its wire form, Deserialize reads that wire form into a new command, and the command
// stream parser (uncompressed kind) takes the wire form as received slices and hands the command out.
//
// Frame: the payload as CMD_DATA frames (scrambled types) of at most 32768 bytes, so 64 KiB and 1 MiB are
// streams of full frames. Writing puts every frame with its V1 header into an asio stream buffer (the
// payload scrambled on the way); reading appends that wire stream to the frame parser and takes every
// frame out, descrambled.
#include <algorithm>
#include <boost/asio/streambuf.hpp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ComparisonSupport.h"
#include "Core/AsioLib/CCommandStreamParser.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParser.h"
#include "Core/Helper/Frame/CCommand.h"
#include "Core/Helper/Frame/CommandTypes.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"

namespace {

using flbench::Corpus;
using flbench::SetBytes;
using flhelper::BCommand;

// Bytes a receiving carrier hands to the command parser per call: the payload of one full frame.
constexpr std::size_t kReceiveSlice = flhelper::CCommand::kMaxWirePayloadLength;

BCommand PayloadCommand(std::size_t size) {
    BCommand command(63, BCommand::StreamId{7});
    command.AddParamUInt32(1, 42);
    command.AddParam(2, Corpus().data(), size);
    return command;
}

// memcpy of `bytes` bytes from the corpus into a buffer that is reused.
void MemcpyBody(benchmark::State& state, std::size_t bytes) {
    std::vector<std::uint8_t> destination(bytes);
    const std::uint8_t* source = Corpus().data();
    for (auto _ : state) {
        std::memcpy(destination.data(), source, bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, bytes);
}

// --- Commands ---

void WrapperSerialize(benchmark::State& state, std::size_t size) {
    const BCommand command = PayloadCommand(size);
    for (auto _ : state) benchmark::DoNotOptimize(command.Serialize());
    SetBytes(state, command.GetWireSize());
}

void WrapperParse(benchmark::State& state, std::size_t size) {
    const flstd::ByteArrayWrapper wire = PayloadCommand(size).Serialize();
    for (auto _ : state) {
        BCommand command;
        command.Deserialize(wire.GetData(), wire.GetLength());
        benchmark::DoNotOptimize(command);
    }
    SetBytes(state, wire.GetLength());
}

void WrapperStreamParse(benchmark::State& state, std::size_t size) {
    const flstd::ByteArrayWrapper wire = PayloadCommand(size).Serialize();
    const std::size_t length = static_cast<std::size_t>(wire.GetLength());
    flhelper::BCommandParser parser(flhelper::StreamDataCompression::None);
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < length; offset += kReceiveSlice) {
            parser.Write(wire.GetData() + offset, std::min(kReceiveSlice, length - offset));
        }
        const auto command = parser.GetNextCommand();
        if (!command || command->GetParamLength(2) != size) {
            state.SkipWithError("command not parsed");
            return;
        }
    }
    SetBytes(state, length);
}

std::size_t WireSize(std::size_t size) {
    return static_cast<std::size_t>(PayloadCommand(size).GetWireSize());
}

// --- Frames ---

std::vector<flhelper::CCommand> Frames(std::size_t size) {
    std::vector<flhelper::CCommand> frames;
    for (std::size_t offset = 0; offset < size; offset += flhelper::CCommand::kMaxWirePayloadLength) {
        const std::size_t length =
            std::min<std::size_t>(flhelper::CCommand::kMaxWirePayloadLength, size - offset);
        frames.emplace_back(flhelper::CMD_DATA, Corpus().data() + offset, length);
    }
    return frames;
}

void WrapperFrameWrite(benchmark::State& state, std::size_t size) {
    const std::vector<flhelper::CCommand> frames = Frames(size);
    boost::asio::streambuf buffer;
    for (auto _ : state) {
        for (const auto& frame : frames) frame.PushInStreambufV1(buffer);
        benchmark::DoNotOptimize(buffer.data().data());
        buffer.consume(buffer.size());
    }
    SetBytes(state, size);
}

void WrapperFrameRead(benchmark::State& state, std::size_t size) {
    const std::vector<flhelper::CCommand> frames = Frames(size);
    boost::asio::streambuf buffer;
    for (const auto& frame : frames) frame.PushInStreambufV1(buffer);
    const auto* begin = static_cast<const std::uint8_t*>(buffer.data().data());
    const std::vector<std::uint8_t> wire(begin, begin + buffer.size());

    flasiolib::CCommandStreamParser parser;
    flhelper::CCommand command;
    flasiolib::CCommandHeaderView header;
    for (auto _ : state) {
        parser.Append(wire.data(), wire.size());
        std::size_t count = 0;
        while (!parser.Parse(command, header)) ++count;
        if (count != frames.size()) {
            state.SkipWithError("wrong frame count");
            return;
        }
        benchmark::DoNotOptimize(command.GetData());
    }
    if (std::memcmp(command.GetData(), frames.back().GetData(), command.GetLength()) != 0) {
        state.SkipWithError("payload differs");
    }
    SetBytes(state, size);
}

const bool kRegistered = [] {
    for (const auto& size : flbench::MessageSizes()) {
        const std::size_t n = size.bytes;
        const std::size_t wire = WireSize(n);
        flbench::RegisterPair(
            "Command-Serialize", size, [n](benchmark::State& s) { WrapperSerialize(s, n); },
            [wire](benchmark::State& s) { MemcpyBody(s, wire); }, "memcpy");
        flbench::RegisterPair(
            "Command-Parse", size, [n](benchmark::State& s) { WrapperParse(s, n); },
            [wire](benchmark::State& s) { MemcpyBody(s, wire); }, "memcpy");
        flbench::RegisterPair(
            "CommandStream-Parse", size, [n](benchmark::State& s) { WrapperStreamParse(s, n); },
            [wire](benchmark::State& s) { MemcpyBody(s, wire); }, "memcpy");
        flbench::RegisterPair(
            "Frame-Write", size, [n](benchmark::State& s) { WrapperFrameWrite(s, n); },
            [n](benchmark::State& s) { MemcpyBody(s, n); }, "memcpy");
        flbench::RegisterPair(
            "Frame-Read", size, [n](benchmark::State& s) { WrapperFrameRead(s, n); },
            [n](benchmark::State& s) { MemcpyBody(s, n); }, "memcpy");
    }
    return true;
}();

}  // namespace
