// Every stream decompressor of the data channels (plain, zlib, LZ4, LZMA through the stream-data factory) fed
// arbitrary bytes in arbitrary slices, with the consumer taking the output out in pieces in between. A
// second mode compresses the input with the sender's compressor of the same kind, slice by slice with a
// flush each, and checks that the receiver's decompressor gives exactly the input back.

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
