// The frame reader of the inter-process stream channel: frames of a hostile local peer, cut into slices by
// the input's first bytes, with the payload limit lowered or not. Every frame read must hold a whole
// command, the reader must never consume more than arrived, and once it reports a malformed frame it stays
// malformed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/InterProcess/ProcessConnector/IpcStructParser.h"
#include "FuzzInput.h"

using flprocessconnector::IpcStructParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool lowerLimit = input.TakeBool();
    const std::vector<uint8_t> lengths = flfuzz::TakeSliceLengths(input);
    const std::vector<uint8_t> stream = input.TakeRest();
    IpcStructParser::SetMaxPayloadLengthForTests(lowerLimit ? 64 : 0);

    flhelper::StreamDataBase received;
    IpcStructParser parser;
    bool malformed = false;
    uint64_t pushed = 0;
    flfuzz::ForEachSlice(stream.data(), stream.size(), lengths, [&](const uint8_t* slice, size_t length) {
        received.Push(slice, length, false);
        pushed += length;
        for (;;) {
            const uint64_t before = received.GetSize();
            const IpcStructParser::Result result = parser.ParseIpcStruct(received);
            FL_FUZZ_CHECK(received.GetSize() <= before);
            FL_FUZZ_CHECK(received.GetTotalPopped() <= pushed);
            if (result == IpcStructParser::Result_Malformed) {
                malformed = true;
                FL_FUZZ_CHECK(parser.TakeCommand() == nullptr);
                break;
            }
            FL_FUZZ_CHECK(!malformed);
            if (result == IpcStructParser::Result_Incomplete) {
                FL_FUZZ_CHECK(parser.TakeCommand() == nullptr);
                break;
            }
            const auto command = parser.TakeCommand();
            FL_FUZZ_CHECK(command != nullptr);
            FL_FUZZ_CHECK(command->GetParamCount() <= flhelper::BCommand::MaxParamCount);
            FL_FUZZ_CHECK(command->GetSerializedSize() <= IpcStructParser::MaxPayloadLength() + 2u);
            (void)command->Serialize();
        }
    });
    if (malformed) FL_FUZZ_CHECK(parser.ParseIpcStruct(received) == IpcStructParser::Result_Malformed);
    IpcStructParser::SetMaxPayloadLengthForTests(0);
    return 0;
}
