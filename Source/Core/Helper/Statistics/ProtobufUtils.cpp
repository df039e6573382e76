#include "Core/Helper/Statistics/ProtobufUtils.h"

#include <google/protobuf/message_lite.h>
#include <google/protobuf/stubs/common.h>

#include <atomic>
#include <boost/format.hpp>
#include <limits>
#include <mutex>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {
namespace Statistics {
namespace {

// The source name the version check reports.
constexpr const char* kVersionCheckSource = "Source/Core/Helper/Common/Statistics/ProtobufUtils";

std::mutex g_serializerMutex;
Serializer g_serializer;

bool Serialize(const google::protobuf::MessageLite& message, uint8_t* buffer, int size) {
    Serializer serializer;
    {
        std::lock_guard lock(g_serializerMutex);
        serializer = g_serializer;
    }
    if (serializer) return serializer(message, buffer, size);
    return message.SerializeToArray(buffer, size);
}

}  // namespace

flstd::ByteArrayWrapper ConvertToByteArray(const google::protobuf::MessageLite& message) {
    bool succeeded = false;
    return ConvertToByteArray(message, succeeded);
}

flstd::ByteArrayWrapper ConvertToByteArray(const google::protobuf::MessageLite& message, bool& succeeded) {
    const size_t size = message.ByteSizeLong();
    // The library serialises at most 2 GiB - 1; a larger message fails before its buffer is allocated.
    succeeded = size <= static_cast<size_t>(std::numeric_limits<int>::max());
    flstd::ByteArrayWrapper bytes;
    if (succeeded) {
        bytes.Allocate(size);
        succeeded = Serialize(message, bytes.GetData(), static_cast<int>(size));
    }
    if (!succeeded) {
        FL_LOG_FORMAT(
            LogLevelCritical,
            boost::wformat(L"Statistics::ConvertToByteArray(): Could not convert protobuf to bytearray "
                           L"size:%1%") %
                size);
        return {};
    }
    return bytes;
}

void VerifyProtobufVersion() {
    google::protobuf::internal::VerifyVersion(GOOGLE_PROTOBUF_VERSION, GOOGLE_PROTOBUF_MIN_LIBRARY_VERSION,
                                              kVersionCheckSource);
}

void Shutdown() {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    google::protobuf::ShutdownProtobufLibrary();
}

void SetSerializerForTests(Serializer serializer) {
    std::lock_guard lock(g_serializerMutex);
    g_serializer = std::move(serializer);
}

}  // namespace Statistics
}  // namespace flhelper
