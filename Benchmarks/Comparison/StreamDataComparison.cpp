// The stream compressors and decompressors: one chunk of a long-lived stream per iteration, pushed with a
// sync flush and popped whole, as a sending and a receiving stream work. Chunk i of a run is the i-th slice
// of the corpus; after the last slice of the cycle (at most 4096 chunks or the 4 MiB corpus) both sides
// start a new stream, so history never repeats and both decoders see the stream from its start.
//
// The raw side drives zlib, liblz4 and liblzma directly with the stream settings of the project's kinds
// (zlib: window 15, memory level 8, default strategy; LZ4: blocks of at most 0xFE00 input bytes behind a
// u16 size, never across a 128 KiB ring boundary, acceleration 1; LZMA: the xz container with one LZMA2
// filter and the kind's options, no check), compressing straight from the slice and decompressing straight
// into the destination. Both sides decompress the same compressed chunks into the same destination.
#include <lz4.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ComparisonSupport.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"

namespace {

using flbench::Corpus;
using flbench::SetBytes;
namespace Kind = flhelper::StreamDataCompression;

constexpr std::size_t kMaxChunks = 4096;
constexpr std::size_t kLz4Ring = 0x20000;
constexpr std::size_t kLz4MaxBlockInput = 0xFE00;

std::size_t ChunkCount(std::size_t size) {
    return std::clamp<std::size_t>(Corpus().size() / size, 1, kMaxChunks);
}

// Room for one compressed chunk of any kind (flush markers, block and stream headers included).
std::size_t CompressedCapacity(std::size_t size) { return size + size / 2 + 4096; }

// --- Raw compressors and decompressors ---

class RawCodec {
public:
    virtual ~RawCodec() = default;
    // Starts a new stream.
    virtual void Reset() = 0;
    // Compresses one chunk with a sync flush; returns the bytes written, 0 on failure.
    virtual std::size_t Compress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                                 std::size_t capacity) = 0;
    // Decompresses one whole chunk; returns the bytes written.
    virtual std::size_t Decompress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                                   std::size_t capacity) = 0;
};

class RawZlib : public RawCodec {
public:
    RawZlib(bool decompress, int level) : m_decompress(decompress) {
        if (decompress) {
            inflateInit(&m_stream);
        } else {
            deflateInit2(&m_stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        }
    }
    ~RawZlib() override { m_decompress ? inflateEnd(&m_stream) : deflateEnd(&m_stream); }

    void Reset() override { m_decompress ? inflateReset(&m_stream) : deflateReset(&m_stream); }

    std::size_t Compress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                         std::size_t capacity) override {
        m_stream.next_in = const_cast<Bytef*>(in);
        m_stream.avail_in = static_cast<uInt>(length);
        m_stream.next_out = out;
        m_stream.avail_out = static_cast<uInt>(capacity);
        if (deflate(&m_stream, Z_SYNC_FLUSH) != Z_OK || m_stream.avail_out == 0) return 0;
        return capacity - m_stream.avail_out;
    }

    std::size_t Decompress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                           std::size_t capacity) override {
        m_stream.next_in = const_cast<Bytef*>(in);
        m_stream.avail_in = static_cast<uInt>(length);
        m_stream.next_out = out;
        m_stream.avail_out = static_cast<uInt>(capacity);
        const int result = inflate(&m_stream, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_BUF_ERROR) return 0;
        return capacity - m_stream.avail_out;
    }

private:
    const bool m_decompress;
    z_stream m_stream{};
};

class RawLz4 : public RawCodec {
public:
    RawLz4() : m_stream(LZ4_createStream()), m_decode(LZ4_createStreamDecode()) {}
    ~RawLz4() override {
        LZ4_freeStream(m_stream);
        LZ4_freeStreamDecode(m_decode);
    }

    void Reset() override {
        LZ4_resetStream_fast(m_stream);
        LZ4_setStreamDecode(m_decode, nullptr, 0);
        m_position = 0;
    }

    // The slices lie one after the other in the corpus, so the history is the contiguous prefix.
    std::size_t Compress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                         std::size_t capacity) override {
        std::size_t written = 0;
        while (length > 0) {
            const std::size_t piece = std::min({length, kLz4MaxBlockInput, kLz4Ring - m_position % kLz4Ring});
            const int size = LZ4_compress_fast_continue(
                m_stream, reinterpret_cast<const char*>(in), reinterpret_cast<char*>(out + written + 2),
                static_cast<int>(piece), static_cast<int>(capacity - written - 2), 1);
            if (size <= 0) return 0;
            out[written] = static_cast<std::uint8_t>(size);
            out[written + 1] = static_cast<std::uint8_t>(size >> 8);
            written += 2 + static_cast<std::size_t>(size);
            in += piece;
            length -= piece;
            m_position += piece;
        }
        return written;
    }

    // Destinations of a cycle lie one after the other, so the history is the contiguous prefix.
    std::size_t Decompress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                           std::size_t capacity) override {
        std::size_t pos = 0;
        std::size_t written = 0;
        while (length - pos >= 2) {
            const std::size_t block = in[pos] | static_cast<std::size_t>(in[pos + 1]) << 8;
            const int decoded = LZ4_decompress_safe_continue(
                m_decode, reinterpret_cast<const char*>(in + pos + 2), reinterpret_cast<char*>(out + written),
                static_cast<int>(block), static_cast<int>(capacity - written));
            if (decoded < 0) return 0;
            written += static_cast<std::size_t>(decoded);
            pos += 2 + block;
        }
        return written;
    }

private:
    LZ4_stream_t* m_stream;
    LZ4_streamDecode_t* m_decode;
    std::size_t m_position = 0;
};

class RawLzma : public RawCodec {
public:
    RawLzma(bool decompress, bool fast) : m_decompress(decompress), m_fast(fast) { Init(); }
    ~RawLzma() override { lzma_end(&m_stream); }

    // liblzma re-initialises a stream in place, keeping its memory where it can.
    void Reset() override { Init(); }

    std::size_t Compress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                         std::size_t capacity) override {
        if (!m_ready) return 0;
        m_stream.next_in = in;
        m_stream.avail_in = length;
        m_stream.next_out = out;
        m_stream.avail_out = capacity;
        for (;;) {
            const lzma_ret result = lzma_code(&m_stream, LZMA_SYNC_FLUSH);
            if (result == LZMA_STREAM_END) break;
            if (result != LZMA_OK || m_stream.avail_out == 0) return 0;
        }
        return capacity - m_stream.avail_out;
    }

    std::size_t Decompress(const std::uint8_t* in, std::size_t length, std::uint8_t* out,
                           std::size_t capacity) override {
        if (!m_ready) return 0;
        m_stream.next_in = in;
        m_stream.avail_in = length;
        m_stream.next_out = out;
        m_stream.avail_out = capacity;
        while (m_stream.avail_in > 0 && m_stream.avail_out > 0) {
            if (lzma_code(&m_stream, LZMA_RUN) != LZMA_OK) return 0;
        }
        return capacity - m_stream.avail_out;
    }

private:
    void Init() {
        if (m_decompress) {
            m_ready = lzma_stream_decoder(&m_stream, 64ull << 20, LZMA_TELL_UNSUPPORTED_CHECK) == LZMA_OK;
            return;
        }
        // The options of the project's LZMA kinds.
        lzma_options_lzma options{};
        lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
        options.lc = 0;
        options.lp = 0;
        options.pb = 0;
        if (m_fast) {
            options.dict_size = 256u * 1024u;
            options.mode = LZMA_MODE_FAST;
            options.nice_len = 128;
            options.mf = LZMA_MF_HC3;
            options.depth = 8;
        } else {
            options.dict_size = 8u * 1024u * 1024u;
            options.mode = LZMA_MODE_NORMAL;
            options.nice_len = 32;
            options.mf = LZMA_MF_HC4;
            options.depth = 0;
        }
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        m_ready = lzma_stream_encoder(&m_stream, filters, LZMA_CHECK_NONE) == LZMA_OK;
    }

    const bool m_decompress;
    const bool m_fast;
    bool m_ready = false;
    lzma_stream m_stream = LZMA_STREAM_INIT;
};

std::unique_ptr<RawCodec> MakeRawCodec(int kind, bool decompress) {
    switch (kind) {
        case Kind::ZLibLevel1:
            return std::make_unique<RawZlib>(decompress, 1);
        case Kind::ZLibLevel6:
            return std::make_unique<RawZlib>(decompress, 6);
        case Kind::ZLibLevel9:
            return std::make_unique<RawZlib>(decompress, 9);
        case Kind::LZ4:
            return std::make_unique<RawLz4>();
        case Kind::LzmaFast:
            return std::make_unique<RawLzma>(decompress, true);
        default:
            return std::make_unique<RawLzma>(decompress, false);
    }
}

// The compressed chunks of one cycle for a kind and chunk size, made once by the raw compressor.
const std::vector<std::vector<std::uint8_t>>& CompressedChunks(int kind, std::size_t size) {
    static std::mutex mutex;
    static std::map<std::pair<int, std::size_t>, std::vector<std::vector<std::uint8_t>>> cache;
    std::lock_guard lock(mutex);
    auto& chunks = cache[{kind, size}];
    if (chunks.empty()) {
        const auto codec = MakeRawCodec(kind, false);
        std::vector<std::uint8_t> out(CompressedCapacity(size));
        for (std::size_t i = 0; i < ChunkCount(size); ++i) {
            const std::size_t written =
                codec->Compress(Corpus().data() + i * size, size, out.data(), out.size());
            chunks.emplace_back(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written));
        }
    }
    return chunks;
}

bool SameAsCorpus(const std::vector<std::uint8_t>& decoded, std::size_t bytes) {
    return std::memcmp(decoded.data(), Corpus().data(), bytes) == 0;
}

// --- Benchmarks ---

void WrapperCompress(benchmark::State& state, int kind, std::size_t size) {
    const std::size_t chunks = ChunkCount(size);
    const auto stream = flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, false);
    std::vector<std::uint8_t> out(CompressedCapacity(size));
    std::uint64_t produced = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == chunks) {
            stream->ResetCompression();
            i = 0;
        }
        stream->Push(Corpus().data() + i * size, size, true);
        const std::size_t available = stream->GetSize();
        if (available > out.size() || !stream->Pop(out.data(), available)) {
            state.SkipWithError("compressed chunk larger than expected");
            return;
        }
        produced += available;
        ++i;
    }
    SetBytes(state, size);
    state.counters["out_pct"] =
        100.0 * static_cast<double>(produced) / static_cast<double>(state.iterations() * size);
}

void RawCompress(benchmark::State& state, int kind, std::size_t size) {
    const std::size_t chunks = ChunkCount(size);
    const auto codec = MakeRawCodec(kind, false);
    std::vector<std::uint8_t> out(CompressedCapacity(size));
    std::uint64_t produced = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == chunks) {
            codec->Reset();
            i = 0;
        }
        const std::size_t written = codec->Compress(Corpus().data() + i * size, size, out.data(), out.size());
        if (written == 0) {
            state.SkipWithError("raw compression failed");
            return;
        }
        produced += written;
        ++i;
    }
    SetBytes(state, size);
    state.counters["out_pct"] =
        100.0 * static_cast<double>(produced) / static_cast<double>(state.iterations() * size);
}

void WrapperDecompress(benchmark::State& state, int kind, std::size_t size) {
    const auto& compressed = CompressedChunks(kind, size);
    const std::size_t chunks = compressed.size();
    const auto stream = flhelper::StreamDataFactory::CreateFactory()->Create(true, kind, false);
    std::vector<std::uint8_t> decoded(chunks * size);
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == chunks) {
            stream->ResetCompression();
            i = 0;
        }
        stream->Push(compressed[i].data(), compressed[i].size(), false);
        if (stream->GetSize() != size || !stream->Pop(decoded.data() + i * size, size)) {
            state.SkipWithError("chunk did not decompress");
            return;
        }
        ++i;
    }
    if (!SameAsCorpus(decoded, std::min<std::uint64_t>(state.iterations(), chunks) * size)) {
        state.SkipWithError("decompressed bytes differ");
    }
    SetBytes(state, size);
}

void RawDecompress(benchmark::State& state, int kind, std::size_t size) {
    const auto& compressed = CompressedChunks(kind, size);
    const std::size_t chunks = compressed.size();
    const auto codec = MakeRawCodec(kind, true);
    std::vector<std::uint8_t> decoded(chunks * size);
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == chunks) {
            codec->Reset();
            i = 0;
        }
        if (codec->Decompress(compressed[i].data(), compressed[i].size(), decoded.data() + i * size, size) !=
            size) {
            state.SkipWithError("raw decompression failed");
            return;
        }
        ++i;
    }
    if (!SameAsCorpus(decoded, std::min<std::uint64_t>(state.iterations(), chunks) * size)) {
        state.SkipWithError("decompressed bytes differ");
    }
    SetBytes(state, size);
}

struct KindName {
    int kind;
    const char* name;
    const char* library;
};

const bool kRegistered = [] {
    static const KindName kKinds[] = {
        {Kind::ZLibLevel1, "ZLib1", "zlib"},     {Kind::ZLibLevel6, "ZLib6", "zlib"},
        {Kind::ZLibLevel9, "ZLib9", "zlib"},     {Kind::LZ4, "LZ4", "liblz4"},
        {Kind::LzmaFast, "LZMAFast", "liblzma"}, {Kind::LzmaGood, "LZMAGood", "liblzma"},
    };
    for (const KindName& k : kKinds) {
        for (const auto& size : flbench::MessageSizes()) {
            const std::size_t n = size.bytes;
            const int kind = k.kind;
            flbench::RegisterPair(
                std::string(k.name) + "-Compress", size,
                [kind, n](benchmark::State& s) { WrapperCompress(s, kind, n); },
                [kind, n](benchmark::State& s) { RawCompress(s, kind, n); }, k.library);
            flbench::RegisterPair(
                std::string(k.name) + "-Decompress", size,
                [kind, n](benchmark::State& s) { WrapperDecompress(s, kind, n); },
                [kind, n](benchmark::State& s) { RawDecompress(s, kind, n); }, k.library);
        }
    }
    return true;
}();

}  // namespace
