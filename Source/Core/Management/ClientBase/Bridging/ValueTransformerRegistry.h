#pragma once

#include <functional>
#include <string>

#include "Core/Management/ClientBase/Bridging/BoxedValue.h"

namespace flclientbase {

// The process-wide value transformers by name, which turn a core value into the value the view shows.
// Safe for calls from several threads.
class ValueTransformerRegistry {
public:
    using Transformer = std::function<BoxedValue(const BoxedValue&)>;

    // Registers (or replaces) the transformer of the name; an empty transformer removes it.
    static void SetValueTransformerForName(const std::string& name, Transformer transformer);
    // The transformer of the name; empty when none is registered.
    static Transformer ValueTransformerForName(const std::string& name);

    // Tests only: forgets every transformer.
    static void ResetForTests();
};

}  // namespace flclientbase
