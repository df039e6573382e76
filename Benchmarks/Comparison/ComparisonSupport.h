#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Shared pieces of the comparison benchmarks. Every measured operation is registered twice under names a
// script can pair: "Wrapper/<op>/<size>" for the project's component and "Raw/<op>/<size>" for the library
// (or memcpy) doing the same work on the same bytes. Both set bytes processed, so the JSON output carries a
// throughput for each, and the raw side labels itself with what it runs.
namespace flbench {

struct MessageSize {
    std::size_t bytes;
    const char* name;
};

// 64 B, 1 KiB, 64 KiB and 1 MiB.
const std::vector<MessageSize>& MessageSizes();

// 4 MiB of protocol-like text (words, numbers, line breaks), the same bytes on every call. Compressors get
// a realistic ratio from it; hashes and ciphers do not care about the content.
const std::vector<std::uint8_t>& Corpus();

using BenchmarkBody = std::function<void(benchmark::State&)>;

// Registers "Wrapper/<op>/<size>" and "Raw/<op>/<size>" (wrapper first, so the pair runs back to back).
// `rawLabel` names the baseline ("Crypto++", "zlib", "memcpy", ...).
void RegisterPair(const std::string& op, const MessageSize& size, BenchmarkBody wrapper, BenchmarkBody raw,
                  const std::string& rawLabel);

// Counts `bytes` per iteration as processed.
void SetBytes(benchmark::State& state, std::uint64_t bytesPerIteration);

}  // namespace flbench
