#include "Core/Settings/MID/MIDPrefixTransformer.h"

#include <algorithm>

namespace flmid {

MIDPrefixTransformer::MIDPrefixTransformer(std::shared_ptr<IMIDHandling> inner) : m_inner(std::move(inner)) {}

std::wstring MIDPrefixTransformer::ComposeMacIdentifier() const {
    const auto [drop, prefix] = GetPrefix();
    if (!m_inner) return prefix;
    const std::wstring inner = m_inner->ComposeMacIdentifier();
    return prefix + inner.substr(std::min(drop, inner.size()));
}

}  // namespace flmid
