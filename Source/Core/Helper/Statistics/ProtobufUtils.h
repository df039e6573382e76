#pragma once

#include <cstdint>
#include <functional>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace google::protobuf {
class MessageLite;
}

// The few uses of the protocol-buffer library by the statistics hand-over.
namespace flhelper {
namespace Statistics {

// The message serialised into a byte array of its serialised size. When serialisation fails, logs
// "Statistics::ConvertToByteArray(): Could not convert protobuf to bytearray size:%1%" at 400 and returns
// the empty array; the second form also tells whether it succeeded (a message with nothing set serialises
// to the empty array as well).
flstd::ByteArrayWrapper ConvertToByteArray(const google::protobuf::MessageLite& message);
flstd::ByteArrayWrapper ConvertToByteArray(const google::protobuf::MessageLite& message, bool& succeeded);

// The library's version check against the headers this program was built with; a library that does not
// fit stops the process with the library's fatal error.
void VerifyProtobufVersion();

// Shuts the library down (the default instances of all generated messages go); later calls do nothing.
void Shutdown();

// Tests only: serialise with this function (message, buffer, size; false for a failure) instead of the
// library; an empty function restores the library's.
using Serializer =
    std::function<bool(const google::protobuf::MessageLite& message, uint8_t* buffer, int size)>;
void SetSerializerForTests(Serializer serializer);

}  // namespace Statistics
}  // namespace flhelper
