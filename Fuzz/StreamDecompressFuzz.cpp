// Every stream decompressor of the data channels (plain, zlib, LZ4, LZMA through the stream-data factory) fed
// arbitrary bytes in arbitrary slices, with the consumer taking the output out in pieces in between. A
// second mode compresses the input with the sender's compressor of the same kind, slice by slice with a
// flush each, and checks that the receiver's decompressor gives exactly the input back. In both modes a
// decompressor with a small output limit must give what an unlimited one gives.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "FuzzInput.h"

namespace {

constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

std::shared_ptr<flhelper::IStreamData> Create(bool decompress, int kind) {
    std::shared_ptr<flhelper::IStreamData> stream =
        flhelper::StreamDataFactory::CreateFactory()->Create(decompress, kind, false);
    FL_FUZZ_CHECK(stream != nullptr);
    return stream;
}

void CheckCounters(const flhelper::IStreamData& stream) {
    FL_FUZZ_CHECK(stream.GetTotalStored() >= stream.GetTotalPopped());
    FL_FUZZ_CHECK(stream.GetTotalStored() - stream.GetTotalPopped() >= stream.GetSize());
}

void Drain(flhelper::IStreamData& stream, std::vector<uint8_t>& out) {
    const size_t available = stream.GetSize();
    const size_t start = out.size();
    out.resize(start + available);
    FL_FUZZ_CHECK(stream.Pop(out.data() + start, available));
    FL_FUZZ_CHECK(stream.IsEmpty());
}

// The same slices through a decompressor with no output limit and one with a small limit, the latter
// taken out in pieces of at most its limit (which inflates what waits): the limited one never holds much
// more than its limit, and once everything is taken out both gave the same bytes and agree on being broken.
void CompareWithOutputLimit(int kind, const std::vector<uint8_t>& wire, const std::vector<uint8_t>& lengths) {
    constexpr size_t kLimit = 100;
    // An LZ4 block is decoded whole, up to a ring turn of 128 KiB.
    constexpr size_t kMostBuffered = kLimit + 0x20000;
    const std::shared_ptr<flhelper::IStreamData> unlimited = Create(true, kind);
    const std::shared_ptr<flhelper::IStreamData> limited = Create(true, kind);
    limited->SetOutputLimit(kLimit);
    std::vector<uint8_t> expected;
    std::vector<uint8_t> got;
    uint8_t piece[kLimit];
    const auto take = [&](size_t count) {
        if (!limited->Pop(piece, count)) return false;
        got.insert(got.end(), piece, piece + count);
        return true;
    };
    flfuzz::ForEachSlice(wire.data(), wire.size(), lengths, [&](const uint8_t* data, size_t length) {
        unlimited->Push(data, length, false);
        limited->Push(data, length, false);
        FL_FUZZ_CHECK(kind == 1 || limited->GetSize() <= kMostBuffered);
        Drain(*unlimited, expected);
        // A full piece when it can be had, else what is there.
        if (!take(kLimit)) take(std::min(limited->GetSize(), kLimit));
        CheckCounters(*limited);
    });
    while (limited->GetSize() > 0) {
        FL_FUZZ_CHECK(take(std::min(limited->GetSize(), kLimit)));
    }
    FL_FUZZ_CHECK(!limited->HasPendingInput());
    FL_FUZZ_CHECK(limited->IsBroken() == unlimited->IsBroken());
    if (!unlimited->IsBroken()) {
        FL_FUZZ_CHECK(got.size() == expected.size());
        FL_FUZZ_CHECK(got.empty() || std::memcmp(got.data(), expected.data(), got.size()) == 0);
    }
}

void ArbitraryBytes(flfuzz::FuzzInput& input, int kind, const std::vector<uint8_t>& lengths) {
    const std::shared_ptr<flhelper::IStreamData> stream = Create(true, kind);
    // A byte per slice says how the consumer takes output out after it: pop, skip or peek that many bytes.
    const std::vector<uint8_t> takes = input.TakeVector(input.TakeByte() & 15);
    const std::vector<uint8_t> wire = input.TakeRest();
    size_t slice = 0;
    std::vector<uint8_t> scratch(256);
    flfuzz::ForEachSlice(wire.data(), wire.size(), lengths, [&](const uint8_t* data, size_t length) {
        stream->Push(data, length, (slice & 1) != 0);
        CheckCounters(*stream);
        if (!takes.empty()) {
            const uint8_t take = takes[slice % takes.size()];
            const size_t count = take & 0x3F;
            const size_t before = stream->GetSize();
            switch (take >> 6) {
                case 0:
                    FL_FUZZ_CHECK(stream->Pop(scratch.data(), count) == (count <= before));
                    break;
                case 1:
                    FL_FUZZ_CHECK(stream->Skip(count) == (count != 0 && count <= before));
                    break;
                case 2:
                    FL_FUZZ_CHECK(stream->Peek(scratch.data(), count) == (count <= before));
                    FL_FUZZ_CHECK(stream->GetSize() == before);
                    break;
                default:
                    stream->Clear();
                    FL_FUZZ_CHECK(stream->IsEmpty());
                    break;
            }
        }
        ++slice;
    });
    CheckCounters(*stream);
    if (stream->IsBroken()) {
        // A broken decompressor takes nothing more until the stream restarts.
        const size_t before = stream->GetSize();
        const uint8_t more[4] = {1, 2, 3, 4};
        stream->Push(more, sizeof(more), true);
        FL_FUZZ_CHECK(stream->GetSize() == before);
    }
    stream->ResetCompression();
    FL_FUZZ_CHECK(stream->IsEmpty());
    FL_FUZZ_CHECK(!stream->IsBroken());
    CompareWithOutputLimit(kind, wire, lengths);
}

void RoundTrip(flfuzz::FuzzInput& input, int kind, const std::vector<uint8_t>& lengths) {
    const std::shared_ptr<flhelper::IStreamData> compressor = Create(false, kind);
    const std::shared_ptr<flhelper::IStreamData> decompressor = Create(true, kind);
    const std::vector<uint8_t> plain = input.TakeRest();
    std::vector<uint8_t> wire;
    std::vector<uint8_t> back;
    flfuzz::ForEachSlice(plain.data(), plain.size(), lengths, [&](const uint8_t* data, size_t length) {
        compressor->Push(data, length, true);
        const size_t start = wire.size();
        Drain(*compressor, wire);
        // The receiver gets each flushed piece as the sender produced it.
        decompressor->Push(wire.data() + start, wire.size() - start, true);
        FL_FUZZ_CHECK(!decompressor->IsBroken());
        Drain(*decompressor, back);
    });
    compressor->Flush();
    const size_t start = wire.size();
    Drain(*compressor, wire);
    decompressor->Push(wire.data() + start, wire.size() - start, true);
    Drain(*decompressor, back);
    FL_FUZZ_CHECK(back.size() == plain.size());
    FL_FUZZ_CHECK(plain.empty() || std::memcmp(back.data(), plain.data(), plain.size()) == 0);
    FL_FUZZ_CHECK(decompressor->GetTotalStored() == plain.size());
    CompareWithOutputLimit(kind, wire, lengths);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint8_t mode = input.TakeByte();
    const int kind = kKinds[(mode & 0x7F) % kKindCount];
    const std::vector<uint8_t> lengths = flfuzz::TakeSliceLengths(input);
    if ((mode & 0x80) != 0) {
        RoundTrip(input, kind, lengths);
    } else {
        ArbitraryBytes(input, kind, lengths);
    }
    return 0;
}
