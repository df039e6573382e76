#include "Core/Helper/Launchd/ProcessOSX.h"

#include <stdexcept>

namespace flhelper {

ProcessOSX::ProcessOSX() = default;
ProcessOSX::~ProcessOSX() = default;

void ProcessOSX::SetProcessId(int32_t processId) { m_processId = processId; }

void ProcessOSX::Unimplemented() { throw std::logic_error("Not implemented"); }

std::shared_ptr<ProcessBase> CreateProcessOSX(int32_t processId) {
    auto process = std::make_shared<ProcessOSX>();
    process->SetProcessId(processId);
    return process;
}

}  // namespace flhelper
