#pragma once

#include <cstdint>

#include "Core/Helper/StreamData/LZMAStream.h"

namespace flhelper {

// An xz stream decoder. The peer's stream header chooses the dictionary, so the decoder's memory is
// capped: a stream that needs more fails like any corrupt stream.
class LZMAStreamDecompress : public LZMAStream {
public:
    // 64 MiB: far above the 8 MiB dictionary of the largest kind this side sends.
    static constexpr std::uint64_t kMemoryLimit = 64ull * 1024ull * 1024ull;

    // An initialisation error is logged; Process then fails.
    explicit LZMAStreamDecompress(std::uint64_t memoryLimit = kMemoryLimit);

protected:
    lzma_action Action(bool /*flush*/) const override { return LZMA_RUN; }
    const wchar_t* ErrorFormat() const override { return L"LZMAStreamDecompress::ProcessData(): error %1%"; }
};

}  // namespace flhelper
