#include "Core/Helper/MainThread/MainThreadOperationObject.h"

#include <utility>

namespace flshared {

MainThreadOperationObject MainThreadOperationObject::WithOperation(Operation operation) {
    MainThreadOperationObject object;
    object.m_operation = std::move(operation);
    return object;
}

MainThreadOperationObject MainThreadOperationObject::WithReturnOperation(ReturnOperation operation) {
    MainThreadOperationObject object;
    object.m_returnOperation = std::move(operation);
    return object;
}

void MainThreadOperationObject::Start() {
    if (!m_operation) return;
    // Taken out before it runs, so it runs once even if it reaches this holder again; the local copy
    // releases the captures as soon as the call returns, also when it throws.
    Operation operation = std::exchange(m_operation, Operation());
    operation();
}

long MainThreadOperationObject::StartAndReturn() {
    if (!m_returnOperation) return 0;
    ReturnOperation operation = std::exchange(m_returnOperation, ReturnOperation());
    return operation();
}

}  // namespace flshared
