#pragma once

#include "Core/SecureNetwork/Interface/ContextKeyBase.h"

namespace flsecurenetwork {

// A key whose values have the type T: Context::Set and Context::Get take and give only T under it.
template <class T>
class ContextKey : public ContextKeyBase {
public:
    using ValueType = T;

    ContextKey() = default;
};

}  // namespace flsecurenetwork
