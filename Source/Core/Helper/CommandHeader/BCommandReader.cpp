#include "Core/Helper/CommandHeader/BCommandReader.h"

namespace flhelper {

void BCommandReader::Set(const BCommand& command) {
    m_owned.reset();
    m_command = &command;
}

void BCommandReader::Set(std::shared_ptr<const BCommand> command) {
    m_owned = std::move(command);
    m_command = m_owned.get();
}

bool BCommandReader::IsClass(uint8_t commandClass) const {
    return m_command != nullptr && m_command->GetCommandClass() == commandClass;
}

bool BCommandReader::IsType(uint8_t commandType) const {
    return m_command != nullptr && m_command->GetCommandType() == commandType;
}

bool BCommandReader::GetBool(uint8_t id, bool& out) const {
    if (m_command == nullptr) {
        out = false;
        return false;
    }
    const auto [length, value] = m_command->GetParamBool(id);
    out = value;
    return length == 1;
}

bool BCommandReader::GetUInt32(uint8_t id, uint32_t& out) const {
    if (m_command == nullptr) {
        out = 0;
        return false;
    }
    const auto [length, value] = m_command->GetParamUInt32(id);
    out = value;
    return length == 4;
}

bool BCommandReader::GetInt32(uint8_t id, int32_t& out) const {
    if (m_command == nullptr) {
        out = 0;
        return false;
    }
    const auto [length, value] = m_command->GetParamInt32(id);
    out = value;
    return length == 4;
}

bool BCommandReader::GetNarrowString(uint8_t id, std::string& out) const {
    if (m_command == nullptr) {
        out.clear();
        return false;
    }
    auto [length, value] = m_command->GetParamNarrowString(id);
    out = std::move(value);
    return length != 0;
}

}  // namespace flhelper
