#include "Core/Helper/Process/ProcessBase.h"

namespace flhelper {

ProcessBase::ProcessBase() = default;

ProcessBase::~ProcessBase() = default;

int32_t ProcessBase::GetProcessId() const { return m_processId; }

}  // namespace flhelper
