#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace flshared {

// The priority-and-types entry of a handler's command map: the listed command types (each once) at
// priority 4, the priority at which handlers register.
class IpcCommandTypeFilter {
public:
    static constexpr int32_t Priority = 4;

    using value_type = std::pair<const int32_t, std::set<uint8_t>>;

    IpcCommandTypeFilter(std::initializer_list<uint8_t> commandTypes);
    explicit IpcCommandTypeFilter(const std::vector<uint8_t>& commandTypes);

    int32_t GetPriority() const { return Priority; }
    const std::set<uint8_t>& GetCommandTypes() const { return m_commandTypes; }

    // As an element of a command map's priority map.
    operator value_type() const { return {Priority, m_commandTypes}; }

private:
    std::set<uint8_t> m_commandTypes;
};

}  // namespace flshared
