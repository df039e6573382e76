#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Process/ProcessBase.h"

namespace flhelper {

// The description of a process of this platform: it only records the process id.
class ProcessOSX : public ProcessBase {
public:
    ProcessOSX();
    ~ProcessOSX() override;

    // Stores the id that GetProcessId answers.
    void SetProcessId(int32_t processId) override;
    // Throws std::logic_error "Not implemented".
    void Unimplemented() override;
};

// A new process description with the id set, in a shared handle.
std::shared_ptr<ProcessBase> CreateProcessOSX(int32_t processId);

}  // namespace flhelper
