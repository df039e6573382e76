#include "Core/Management/ClientBase/CGUIStateBeacon.h"

namespace flclientbase {

CGUIStateBeacon::CGUIStateBeacon(int kind, int id, bool state) : m_kind(kind), m_id(id), m_state(state) {}

CGUIStateBeacon::~CGUIStateBeacon() = default;

void CGUIStateBeacon::SetState(bool state) {
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        changed = m_state != state;
        m_state = state;
    }
    if (changed) Notify(BuildStateCommand(state));
}

bool CGUIStateBeacon::GetState() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

flhelper::BCommand CGUIStateBeacon::BuildStateCommand(bool state) const {
    flhelper::BCommand command(StateCommandType, StateCommandClass);
    command.AddParamUInt32(ParamKind, static_cast<uint32_t>(m_kind));
    command.AddParamUInt32(ParamId, static_cast<uint32_t>(m_id));
    command.AddParamBool(ParamState, state);
    return command;
}

}  // namespace flclientbase
