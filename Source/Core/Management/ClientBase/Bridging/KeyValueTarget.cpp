#include "Core/Management/ClientBase/Bridging/KeyValueTarget.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flclientbase {

void KeyValueTarget::setValueForKey(const BoxedValue& value, const std::string& key) {
    const auto setter = m_setters.find(key);
    if (setter == m_setters.end() || !setter->second) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"KeyValueTarget::setValueForKey: unknown key %1%") %
                                         flstd::Utf8ToWide(key));
        return;
    }
    setter->second(value);
}

void KeyValueTarget::RegisterKey(const std::string& key, Setter setter) {
    m_setters[key] = std::move(setter);
}

}  // namespace flclientbase
