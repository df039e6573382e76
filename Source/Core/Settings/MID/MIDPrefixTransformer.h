#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "Core/Settings/MID/IMIDHandling.h"

namespace flmid {

// A handling whose identifier is a prefix followed by an inner handling's identifier without its first
// characters.
class MIDPrefixTransformer : public IMIDHandling {
public:
    explicit MIDPrefixTransformer(std::shared_ptr<IMIDHandling> inner);

    // The prefix followed by the inner text without its first n characters ((n, prefix) from GetPrefix).
    // Without an inner handling, the prefix alone.
    std::wstring ComposeMacIdentifier() const override;
    // The count of leading characters to drop from the inner text, and the prefix.
    virtual std::pair<std::size_t, std::wstring> GetPrefix() const = 0;

private:
    std::shared_ptr<IMIDHandling> m_inner;
};

}  // namespace flmid
