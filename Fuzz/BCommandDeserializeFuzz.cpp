// Command wire form from a peer: the throwing and the non-throwing reader, the byte-array conversions, every
// typed getter over every parameter that arrived, and the round trip of what was accepted.

#include <cstddef>
#include <cstdint>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/BCommandConversions.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "FuzzInput.h"

namespace {

void ReadEveryParam(const flhelper::BCommand& command) {
    for (const uint8_t id : command.GetParamIds()) {
        (void)command.GetParam(id);
        (void)command.GetParamAsBuffer(id);
        (void)command.GetParamUInt8(id);
        (void)command.GetParamBool(id);
        (void)command.GetParamUInt16(id);
        (void)command.GetParamInt32(id);
        (void)command.GetParamUInt32(id);
        (void)command.GetParamUInt32Optional(id);
        (void)command.GetParamInt64(id);
        (void)command.GetParamUInt64(id);
        (void)command.GetParamDouble(id);
        (void)command.GetParamUuid(id);
        (void)command.GetParamString(id);
        (void)command.GetParamString(id, true);
        (void)command.GetParamNarrowString(id);
        (void)command.GetParamVectorOfString(id);
        (void)command.GetParamVectorOfInt(id);
        (void)command.GetParamVectorOfUInt(id);
        (void)command.GetParamVectorOfByteArray(id);
        (void)command.GetParamVectorOfInt64(id);
        try {
            (void)flhelper::BCommand::DeserializeInteger64(command.GetParam(id));
        } catch (const flstd::CException&) {
        }
        try {
            (void)flhelper::BCommand::DeserializeBool(command.GetParam(id));
        } catch (const flstd::CException&) {
        }
    }
    (void)command.GetCommandClass();
    (void)command.GetParamStreamID();
    (void)command.GetParamParticipantID();
    (void)command.GetParamEncryptionMode();
    (void)command.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flhelper::BCommand thrown;
    bool accepted = false;
    try {
        thrown.Deserialize(data, size);
        accepted = true;
    } catch (const flstd::CException&) {
    }

    flhelper::BCommand tried;
    const uint64_t consumed = tried.TryDeserialize(data, size);
    // Both readers walk the same way: they accept the same inputs and read the same command.
    FL_FUZZ_CHECK(accepted == (consumed != 0));
    FL_FUZZ_CHECK(consumed <= size);
    if (!accepted) return 0;
    FL_FUZZ_CHECK(thrown == tried);
    FL_FUZZ_CHECK(tried.GetSerializedSize() == consumed);

    ReadEveryParam(tried);

    // What was accepted writes back to a form that reads as the same command (ids come out sorted, so the
    // bytes equal the input only when the peer sent them in order).
    const flstd::ByteArrayWrapper written = tried.Serialize();
    FL_FUZZ_CHECK(written.GetLength() == consumed);
    flhelper::BCommand again;
    FL_FUZZ_CHECK(again.TryDeserialize(written.GetData(), written.GetLength()) == consumed);
    FL_FUZZ_CHECK(again == tried);

    // The byte-array conversions: every byte must be consumed for DeserializeBCommand and MakeShared.
    const flstd::ByteArrayWrapper whole(data, size);
    const auto shared = flhelper::MakeShared(whole);
    FL_FUZZ_CHECK((shared != nullptr) == (consumed == size));
    if (shared) FL_FUZZ_CHECK(*shared == tried);
    const flhelper::BCommand converted = flhelper::DeserializeBCommand(whole);
    if (consumed == size) FL_FUZZ_CHECK(converted == tried);
    try {
        FL_FUZZ_CHECK(flhelper::FromByteArray(whole) == tried);
    } catch (const flstd::CException&) {
        FL_FUZZ_CHECK(false);
    }

    // A copy shares the stored bytes and compares equal; removing the header block keeps the class.
    flhelper::BCommand copy(tried);
    FL_FUZZ_CHECK(copy == tried);
    copy.RemoveHeaderParams();
    FL_FUZZ_CHECK(copy.GetCommandClass() == tried.GetCommandClass());
    return 0;
}
