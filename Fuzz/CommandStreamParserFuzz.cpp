// The command stream parsers behind the data channels: single- and double-layered, for every compression
// kind. The input's head picks the parser, the kind, the parameter-length limit, the slicing and whether the
// stream bytes are taken as they are (what a hostile peer sends) or first compressed with the matching
// compressor (so that the command walk behind every decompressor gets well-formed streams too).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParserFactory.h"
#include "Core/Helper/CommandParser/IBCommandParser.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "FuzzInput.h"

namespace {

constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

// The bytes as the sender's compressor of the kind puts them on the wire, flushed per slice.
std::vector<uint8_t> Compress(int kind, const std::vector<uint8_t>& plain,
                              const std::vector<uint8_t>& lengths) {
    const std::shared_ptr<flhelper::IStreamData> compressor =
        flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, false);
    FL_FUZZ_CHECK(compressor != nullptr);
    flfuzz::ForEachSlice(plain.data(), plain.size(), lengths,
                         [&](const uint8_t* slice, size_t length) { compressor->Push(slice, length, true); });
    compressor->Flush();
    std::vector<uint8_t> wire(compressor->GetSize());
    FL_FUZZ_CHECK(compressor->Pop(wire.data(), wire.size()));
    return wire;
}

void DrainCommands(flhelper::IBCommandParser& parser, size_t& commands) {
    while (auto command = parser.GetNextCommand()) {
        FL_FUZZ_CHECK(command->GetParamCount() <= flhelper::BCommand::MaxParamCount);
        FL_FUZZ_CHECK(command->GetParamLength(0) <= parser.GetMaxParamLength());
        (void)command->Serialize();
        if (auto embedded = command->GetEmbeddedCommand()) (void)embedded->Serialize();
        ++commands;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint8_t mode = input.TakeByte();
    const bool doubleLayered = (mode & 0x01) != 0;
    const bool compressFirst = (mode & 0x02) != 0;
    const bool limitParams = (mode & 0x04) != 0;
    const bool resetWhenMalformed = (mode & 0x08) != 0;
    const int kind = kKinds[(mode >> 4) % kKindCount];
    const uint8_t flags = input.TakeByte();
    const std::vector<uint8_t> lengths = flfuzz::TakeSliceLengths(input);
    std::vector<uint8_t> side;
    if (doubleLayered) side = input.TakeVector(input.TakeU16());
    std::vector<uint8_t> main = input.TakeRest();
    if (compressFirst) main = Compress(kind, main, lengths);

    flhelper::BCommandParserFactory factory;
    const std::shared_ptr<flhelper::IBCommandParser> parser = factory.CreateParser(doubleLayered, kind);
    FL_FUZZ_CHECK(parser->GetCompressionKind() == kind);
    if (limitParams) parser->SetMaxParamLength(64);
    if (flags != 0) parser->SetFlags(flags);

    size_t commands = 0;
    size_t sidePos = 0;
    flfuzz::ForEachSlice(main.data(), main.size(), lengths, [&](const uint8_t* slice, size_t length) {
        // The side layer arrives alongside, a slice of the same length at a time.
        const size_t sideLength = std::min(length, side.size() - sidePos);
        parser->Write(slice, length, sideLength != 0 ? side.data() + sidePos : nullptr, sideLength);
        sidePos += sideLength;
        DrainCommands(*parser, commands);
        if (parser->IsMalformed() && resetWhenMalformed) {
            parser->Reset();
            FL_FUZZ_CHECK(!parser->IsMalformed());
        }
    });
    if (sidePos < side.size()) {
        parser->Write(nullptr, 0, side.data() + sidePos, side.size() - sidePos);
        DrainCommands(*parser, commands);
    }
    (void)parser->IsIdle();
    parser->ResetParseState();
    FL_FUZZ_CHECK(parser->GetNextCommand() == nullptr);
    return 0;
}
