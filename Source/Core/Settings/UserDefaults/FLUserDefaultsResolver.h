#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Settings/Interface/ISettings.h"

namespace flsettings {

// One source of the user-defaults bridge: a settings object whose registered keys the bridge may read,
// write and observe. The settings pointer may be empty (a core without settings); such a resolver knows no
// key.
class FLUserDefaultsResolver {
public:
    using ResolverList = std::vector<std::shared_ptr<FLUserDefaultsResolver>>;

    explicit FLUserDefaultsResolver(std::shared_ptr<ISettings> settings);

    // A new resolver over the settings (an empty pointer is accepted).
    static std::shared_ptr<FLUserDefaultsResolver> userDefaultsResolverWithSettings(
        std::shared_ptr<ISettings> settings);

    const std::shared_ptr<ISettings>& settings() const noexcept { return m_settings; }

    // The settings object has the key registered (a name that was only read or connected is not).
    bool knowsKey(const std::wstring& key) const;

    // The first resolver of the list that knows the key, or nothing.
    static std::shared_ptr<FLUserDefaultsResolver> resolverForKey(const ResolverList& resolvers,
                                                                  const std::wstring& key);

private:
    std::shared_ptr<ISettings> m_settings;
};

}  // namespace flsettings
