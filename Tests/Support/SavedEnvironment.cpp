#include "Support/SavedEnvironment.h"

#include <cstdlib>

namespace fltest {

SavedEnvironment::SavedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        m_saved.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
        ::unsetenv(name);
    }
}

SavedEnvironment::~SavedEnvironment() {
    for (const auto& [name, value] : m_saved) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

}  // namespace fltest
