#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"

#include <utility>

namespace flsettings {

FLUserDefaultsResolver::FLUserDefaultsResolver(std::shared_ptr<ISettings> settings)
    : m_settings(std::move(settings)) {}

std::shared_ptr<FLUserDefaultsResolver> FLUserDefaultsResolver::userDefaultsResolverWithSettings(
    std::shared_ptr<ISettings> settings) {
    return std::make_shared<FLUserDefaultsResolver>(std::move(settings));
}

bool FLUserDefaultsResolver::knowsKey(const std::wstring& key) const {
    return m_settings && !key.empty() && m_settings->IsRegistered(key);
}

std::shared_ptr<FLUserDefaultsResolver> FLUserDefaultsResolver::resolverForKey(const ResolverList& resolvers,
                                                                               const std::wstring& key) {
    for (const auto& resolver : resolvers) {
        if (resolver && resolver->knowsKey(key)) return resolver;
    }
    return nullptr;
}

}  // namespace flsettings
