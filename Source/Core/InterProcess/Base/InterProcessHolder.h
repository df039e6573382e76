#pragma once

#include <memory>

#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flinterprocessbase {

// The process-wide inter-process object: empty until the channel is set up. Callers take a copy and do
// nothing when it is empty. Any thread may use it.
class InterProcessHolder {
public:
    InterProcessHolder() = delete;

    // A copy of the current object (empty before Set).
    static std::shared_ptr<IInterProcessBase> Get();
    // Replaces the object; an empty pointer removes it. Copies already taken stay valid.
    static void Set(std::shared_ptr<IInterProcessBase> interProcess);

    // Tests only: back to empty.
    static void ResetForTests();
};

}  // namespace flinterprocessbase
