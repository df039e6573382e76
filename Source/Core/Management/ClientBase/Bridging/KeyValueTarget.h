#pragma once

#include <functional>
#include <map>
#include <string>

#include "Core/Management/ClientBase/Bridging/BoxedValue.h"

namespace flclientbase {

// The base of a view-side object whose properties are set by key (key-value coding): a derived class
// registers a setter per key, usually in its constructor. Used on the main thread.
class KeyValueTarget {
public:
    using Setter = std::function<void(const BoxedValue&)>;

    KeyValueTarget() = default;
    virtual ~KeyValueTarget() = default;

    KeyValueTarget(const KeyValueTarget&) = delete;
    KeyValueTarget& operator=(const KeyValueTarget&) = delete;

    // Calls the key's setter with the value; an unknown key is logged at 300 and ignored (view-side objects
    // raise nothing).
    void setValueForKey(const BoxedValue& value, const std::string& key);

protected:
    // Registers (or replaces) the setter of the key.
    void RegisterKey(const std::string& key, Setter setter);

private:
    std::map<std::string, Setter> m_setters;
};

}  // namespace flclientbase
