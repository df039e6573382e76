#pragma once

#include "Core/Helper/StreamData/LZMAStream.h"

namespace flhelper {

// An xz stream encoder with one LZMA2 filter (literal context and position bits 0, position bits 0) and no
// integrity check.
class LZMAStreamCompress : public LZMAStream {
public:
    // fast: 256 KiB dictionary, fast mode, nice length 128, hash-chain-3, depth 8 ("LzmaFast"); otherwise
    // 8 MiB dictionary, normal mode, nice length 32, hash-chain-4, default depth ("LzmaGood"). An
    // initialisation error is logged; Process then fails.
    explicit LZMAStreamCompress(bool fast);

protected:
    lzma_action Action(bool flush) const override { return flush ? LZMA_SYNC_FLUSH : LZMA_RUN; }
    const wchar_t* ErrorFormat() const override { return L"LZMAStreamCompress::ProcessData(): error %1%"; }
};

}  // namespace flhelper
