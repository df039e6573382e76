#pragma once

#include <cstdint>

#include "Core/Helper/Participant/ParticipantIdentifier.h"

namespace flhelper {

// The descriptor of one meeting stream as the register-stream message carries it. Each field notes the
// message parameter it comes from; the stream and participant managers read and write the message.
class DataStream {
public:
    // The value of `attribute101` that means "not set".
    static constexpr int8_t AttributeNotSet = -128;

    DataStream() = default;
    DataStream(const DataStream&) = default;
    DataStream& operator=(const DataStream&) = default;
    virtual ~DataStream() = default;

    // Configured when flag 106 is set or attribute 101 has been set (0 or more).
    bool IsConfigured() const { return flag106 != 0 || attribute101 >= 0; }

    ParticipantIdentifier source;           // 1: the participant that registered the stream
    uint32_t streamId = 0;                  // 3
    uint32_t streamType = 0;                // 100: see StreamTypeName
    int8_t attribute101 = AttributeNotSet;  // 101
    uint8_t attribute102 = 0;               // 102
    uint8_t attribute103 = 0;               // 103
    uint8_t isPrivate = 0;                  // 104
    uint32_t compression = 0;               // 105
    uint8_t flag106 = 0;                    // 106
    uint64_t features = 0;                  // 107
    uint32_t attribute250 = 0;              // 250
    uint32_t attribute108 = 0;              // 108
    uint8_t attribute240 = 0;               // 240
    uint8_t attribute110 = 0;               // 110
    uint8_t attribute112 = 0;               // 112
};

}  // namespace flhelper
