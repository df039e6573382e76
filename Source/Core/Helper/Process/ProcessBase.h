#pragma once

#include <cstdint>

namespace flhelper {

// The platform-neutral description of a running process: its id. The platform's process class derives from
// it and supplies the two operations below; the class is never used by itself.
class ProcessBase {
public:
    ProcessBase();
    virtual ~ProcessBase();

    ProcessBase(const ProcessBase&) = delete;
    ProcessBase& operator=(const ProcessBase&) = delete;

    // Stores the process id.
    virtual void SetProcessId(int32_t processId) = 0;
    // An operation the platform class has no use for.
    virtual void Unimplemented() = 0;

    // The process id; 0 until the platform class sets one.
    int32_t GetProcessId() const;

protected:
    int32_t m_processId = 0;
};

}  // namespace flhelper
