#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flauditlog {

// One property of an audit event, as it travels inside the event's data: a command of class 75, type 1.
struct AuditEventDetails {
    // Parameter 1 (required): key of the property categories.
    uint32_t propertyCategory = 0;
    // Parameter 2 (required): key of the property types; it decides how the values are read.
    uint32_t propertyType = 0;
    // Parameter 3 (required): key of the property names.
    uint32_t propertyName = 0;
    // Parameters 4 and 5 (optional, empty when absent).
    std::string oldValue;
    std::string newValue;
    // Parameters 6 and 7 (optional, false when absent): carried along; nothing reads them.
    bool firstFlag = false;
    bool secondFlag = false;

    // Reads a serialised property. Bytes that are no command, another class or type, or a missing or
    // wrongly sized parameter 1, 2 or 3 are logged and throw flstd::CException
    // "AuditEventDetails::Deserialize: Deserialization failed".
    static AuditEventDetails Deserialize(const flstd::ByteArrayWrapper& bytes);
};

}  // namespace flauditlog
