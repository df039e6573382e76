#include "Core/Settings/AccessControl/AccessControl.h"

#include <exception>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"

namespace flcommanddefs::meeting {

AccessControl::AccessControl() { SetType(0); }

AccessControl AccessControl::CreateWithType(uint8_t type) {
    AccessControl accessControl;
    accessControl.SetType(type);
    return accessControl;
}

void AccessControl::SetType(uint8_t type) {
    m_type = type;
    if (type == 0) {
        m_rights.fill(0);
    } else if (type == 1) {
        m_rights = {0, 0, 1, 1, 1, 1, 1, 0};
    } else {
        m_rights.fill(1);
    }
}

uint8_t AccessControl::GetRight(size_t position) const { return m_rights.at(position); }

void AccessControl::SetRight(size_t position, uint8_t value) { m_rights.at(position) = value; }

void AccessControl::WriteToBCommand(const AccessControl& accessControl, uint8_t parameterId,
                                    flhelper::BCommand& command) {
    flhelper::BCommand nested(NestedCommandType);
    for (size_t position = 0; position < RightCount; ++position)
        nested.AddParamUInt32(static_cast<uint8_t>(FirstRightParameter + position),
                              accessControl.m_rights[position]);
    command.AddParamByteArray(parameterId, nested.Serialize());
}

AccessControl AccessControl::CreateFromBCommand(const flhelper::BCommand& command, uint8_t parameterId) {
    AccessControl accessControl = CreateWithType(3);
    if (!command.HasParam(parameterId)) return accessControl;
    try {
        flhelper::BCommand nested;
        nested.DeserializeByteArray(command.GetParam(parameterId));
        AccessControl read = CreateWithType(3);
        for (size_t position = 0; position < RightCount; ++position) {
            const auto value =
                nested.GetParamUInt32Optional(static_cast<uint8_t>(FirstRightParameter + position));
            // A right is a bar: only an explicit 0 lifts it.
            if (value) read.m_rights[position] = *value == 0 ? 0 : 1;
        }
        accessControl = read;
    } catch (const std::exception& exception) {
        LogException(L"flcommanddefs::meeting::AccessControl.ReadFromBCommand", exception);
    }
    return accessControl;
}

}  // namespace flcommanddefs::meeting
