#include "Core/InterProcess/Base/IpcCommandTypeFilter.h"

namespace flshared {

IpcCommandTypeFilter::IpcCommandTypeFilter(std::initializer_list<uint8_t> commandTypes)
    : m_commandTypes(commandTypes) {}

IpcCommandTypeFilter::IpcCommandTypeFilter(const std::vector<uint8_t>& commandTypes)
    : m_commandTypes(commandTypes.begin(), commandTypes.end()) {}

}  // namespace flshared
