// The frame reader of the byte-stream carriers: V1 and V2 headers, header extensions and scrambled payloads,
// with the stream cut into slices by the input's first bytes. A second mode writes frames of the input with
// the frame writers and checks that the reader gives them back unchanged.

#include <boost/asio/streambuf.hpp>
#include <boost/system/error_code.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/AsioLib/AsioLibErrorCategory.h"
#include "Core/AsioLib/CCommandStreamParser.h"
#include "Core/Helper/Frame/CCommand.h"
#include "FuzzInput.h"

namespace {

using flasiolib::CCommandHeaderView;
using flasiolib::CCommandStreamParser;

// Feeds the slices and reads every frame out; after an error the owner would drop the connection, here
// the buffered bytes are dropped and reading goes on with the next slice.
std::vector<flhelper::CCommand> ReadAll(const uint8_t* data, size_t size, const std::vector<uint8_t>& lengths,
                                        size_t& errors) {
    CCommandStreamParser parser;
    std::vector<flhelper::CCommand> frames;
    size_t appended = 0;
    errors = 0;
    flfuzz::ForEachSlice(data, size, lengths, [&](const uint8_t* slice, size_t length) {
        parser.Append(slice, length);
        appended += length;
        FL_FUZZ_CHECK(parser.GetBufferedSize() <= appended);
        for (;;) {
            flhelper::CCommand command;
            CCommandHeaderView header;
            const boost::system::error_code error = parser.Parse(command, header);
            if (!error) {
                FL_FUZZ_CHECK(command.GetLength() <= CCommandStreamParser::kMaxPayloadLength);
                FL_FUZZ_CHECK(command.GetLength() == header.length);
                FL_FUZZ_CHECK(command.GetType() == header.type);
                frames.push_back(std::move(command));
                continue;
            }
            if (error == flasiolib::error::NotEnoughData) break;
            ++errors;
            (void)parser.DumpState(64);
            parser.DiscardBuffered();
            FL_FUZZ_CHECK(parser.GetBufferedSize() == 0);
            break;
        }
    });
    (void)parser.DumpState(0);
    return frames;
}

std::vector<uint8_t> StreambufBytes(const boost::asio::streambuf& buffer) {
    const auto* begin = static_cast<const uint8_t*>(buffer.data().data());
    return std::vector<uint8_t>(begin, begin + buffer.size());
}

void WriteAndReadBack(flfuzz::FuzzInput& input, const std::vector<uint8_t>& lengths) {
    // Frames of the input: per frame a header-kind byte, a type byte and a length byte, then the payload.
    boost::asio::streambuf wire;
    std::vector<flhelper::CCommand> written;
    while (!input.IsEmpty() && written.size() < 16) {
        const uint8_t kind = input.TakeByte();
        const uint16_t type = input.TakeByte();
        const std::vector<uint8_t> payload = input.TakeShortVector();
        flhelper::CCommand frame(type, payload.data(), payload.size());
        if ((kind & 1) != 0) {
            flhelper::CCommand::PushHeaderInStreambufV2(wire, type, static_cast<uint32_t>(payload.size()),
                                                        input.TakeU32(), input.TakeU32(), kind);
            frame.PushPayloadInStreambuf(wire);
        } else {
            frame.PushInStreambufV1(wire);
        }
        written.push_back(std::move(frame));
    }
    const std::vector<uint8_t> bytes = StreambufBytes(wire);
    size_t errors = 0;
    const std::vector<flhelper::CCommand> read = ReadAll(bytes.data(), bytes.size(), lengths, errors);
    FL_FUZZ_CHECK(errors == 0);
    FL_FUZZ_CHECK(read.size() == written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        FL_FUZZ_CHECK(read[i].GetType() == written[i].GetType());
        FL_FUZZ_CHECK(read[i].GetLength() == written[i].GetLength());
        if (read[i].GetLength() != 0) {
            FL_FUZZ_CHECK(std::memcmp(read[i].GetData(), written[i].GetData(), read[i].GetLength()) == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint8_t mode = input.TakeByte();
    const std::vector<uint8_t> lengths = flfuzz::TakeSliceLengths(input);
    if ((mode & 0x80) != 0) {
        WriteAndReadBack(input, lengths);
        return 0;
    }
    const std::vector<uint8_t> stream = input.TakeRest();
    size_t errors = 0;
    (void)ReadAll(stream.data(), stream.size(), lengths, errors);
    return 0;
}
