#pragma once

#include <cstdint>
#include <string>

namespace flmid {

// Computes the machine identifier of one MID version.
class IMIDHandling {
public:
    virtual ~IMIDHandling();

    // The identifier text of the handling's version.
    virtual std::wstring ComposeMacIdentifier() const = 0;
    virtual int32_t GetMIDHandlingVersion() const = 0;
};

}  // namespace flmid
