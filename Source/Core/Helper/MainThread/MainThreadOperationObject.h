#pragma once

#include <functional>

namespace flshared {

// Carries one call to the thread that runs it. The holder owns its call, so a call handed to a queue runs
// even when the component that queued it is gone; after running, the call is released at once together
// with whatever it captured.
class MainThreadOperationObject {
public:
    using Operation = std::function<void()>;
    using ReturnOperation = std::function<long()>;

    // A holder of a call that returns nothing.
    static MainThreadOperationObject WithOperation(Operation operation);
    // A holder of a call that returns a long.
    static MainThreadOperationObject WithReturnOperation(ReturnOperation operation);

    MainThreadOperationObject(const MainThreadOperationObject&) = delete;
    MainThreadOperationObject& operator=(const MainThreadOperationObject&) = delete;
    MainThreadOperationObject(MainThreadOperationObject&&) = default;
    MainThreadOperationObject& operator=(MainThreadOperationObject&&) = default;

    // Runs the call that returns nothing, if there is one, then releases it; later calls do nothing.
    void Start();
    // Runs the call that returns a long and returns its result, then releases it; answers 0 when there is
    // no such call (any more).
    long StartAndReturn();

    bool HasOperation() const { return static_cast<bool>(m_operation); }
    bool HasReturnOperation() const { return static_cast<bool>(m_returnOperation); }

private:
    MainThreadOperationObject() = default;

    Operation m_operation;
    ReturnOperation m_returnOperation;
};

}  // namespace flshared
