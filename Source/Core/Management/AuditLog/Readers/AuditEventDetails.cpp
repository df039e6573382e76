#include "Core/Management/AuditLog/Readers/AuditEventDetails.h"

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"

namespace flauditlog {
namespace {

constexpr uint8_t AuditCommandClass = 75;
constexpr uint8_t EventDetailsCommandType = 1;

}  // namespace

AuditEventDetails AuditEventDetails::Deserialize(const flstd::ByteArrayWrapper& bytes) {
    try {
        flhelper::BCommand command;
        command.DeserializeByteArray(bytes);
        const auto category = command.GetParamUInt32Optional(1);
        const auto type = command.GetParamUInt32Optional(2);
        const auto name = command.GetParamUInt32Optional(3);
        if (command.GetCommandClass() != AuditCommandClass ||
            command.GetCommandType() != EventDetailsCommandType || !category || !type || !name) {
            static constexpr wchar_t invalid[] =
                L"AuditEventDetails::Deserialize: Invalid ClientAccountAuditEventData, Deserialization "
                L"failed";
            FL_LOG(LogLevelError, invalid);
            throw flstd::CException(invalid);
        }
        AuditEventDetails details;
        details.propertyCategory = *category;
        details.propertyType = *type;
        details.propertyName = *name;
        details.oldValue = command.GetParamNarrowString(4).second;
        details.newValue = command.GetParamNarrowString(5).second;
        details.firstFlag = command.GetParamBool(6).second;
        details.secondFlag = command.GetParamBool(7).second;
        return details;
    } catch (const flstd::CException& exception) {
        LogException(L"AuditEventDetails::Deserialize: Deserialization failed", exception);
        throw flstd::CException("AuditEventDetails::Deserialize: Deserialization failed");
    }
}

}  // namespace flauditlog
