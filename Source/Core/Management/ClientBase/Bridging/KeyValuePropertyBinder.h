#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Core/Management/ClientBase/Bridging/BoxedValue.h"
#include "Core/Management/ClientBase/Bridging/KeyValueTarget.h"
#include "Core/Management/ClientBase/Bridging/ValueTransformerRegistry.h"

namespace flclientbase {

// Writes core values into a key of a weakly held view-side object, optionally through a named value
// transformer. Create it with std::make_shared. Used on the main thread.
class KeyValuePropertyBinder : public std::enable_shared_from_this<KeyValuePropertyBinder> {
public:
    // Looks the transformer up now when a name is given; an unknown name means no transformer.
    KeyValuePropertyBinder(std::weak_ptr<KeyValueTarget> target, std::optional<std::string> transformerName);

    // Sets the target's key to the value; does nothing when the target is gone or the key is not UTF-8.
    void SetValueForKey(const BoxedValue& value, const std::string& key);
    // The transformer's result, or the value itself when there is no transformer.
    BoxedValue TransformValue(const BoxedValue& value) const;

    static BoxedValue BoxBool(bool value);
    static BoxedValue BoxInt(int32_t value);
    static BoxedValue BoxUnsignedInt(uint32_t value);
    static BoxedValue BoxLongLong(int64_t value);
    static BoxedValue BoxDouble(double value);
    static BoxedValue BoxUTF8String(const std::string& value);
    // The wide text as a platform (UTF-8) string.
    static BoxedValue BoxWString(const std::wstring& value);

private:
    const std::weak_ptr<KeyValueTarget> m_target;
    const ValueTransformerRegistry::Transformer m_transformer;
};

}  // namespace flclientbase
