#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Helper/Command/BCommand.h"

namespace flshared {

// The process-wide place where partners' display names are looked up by a 32-bit id, and through which
// processes exchange such names over IPC (class 1: type 62 a name query, type 63 a name push). This base
// knows no names; the process's concrete cache derives from it and is installed once at start-up.
//
// GetInstance and the installers take one process-wide mutex; the cache's operations take no lock of
// this class. Queries and pushes arrive on the IPC delivery thread.
class NameCache {
public:
    virtual ~NameCache();
    NameCache(const NameCache&) = delete;
    NameCache& operator=(const NameCache&) = delete;

    // A copy of the process-wide cache, empty when none is installed.
    static std::shared_ptr<NameCache> GetInstance();
    // Under the process-wide mutex: when no cache is installed, makes one with `make` and installs it.
    // True when it installed one (an empty result of `make` installs nothing and answers false).
    static bool InstallIfNone(const std::function<std::shared_ptr<NameCache>()>& make);
    // Tests only: replaces the process-wide cache; empty removes it.
    static void SetInstanceForTests(std::shared_ptr<NameCache> cache);

    // The first non-empty answer of LookupName, LookupNameSecond and LookupNameThird, asked in that order;
    // empty for id 0 (nothing is asked) or without a cache.
    static std::wstring GetOrQueryName(const std::shared_ptr<NameCache>& cache, uint32_t id);

    // A participant with the id joined. Nothing here.
    virtual void OnParticipantAdded(uint32_t id);
    // The name known for the id. Empty here.
    virtual std::wstring LookupName(uint32_t id);
    virtual std::wstring LookupNameSecond(uint32_t id) = 0;
    virtual std::wstring LookupNameThird(uint32_t id) = 0;
    // A name push (type 63) from another process. Nothing here.
    virtual void ReceivedPush(const flhelper::BCommand& command);
    // A name query (type 62) from another process. Nothing here.
    virtual void ReceivedQuery(const flhelper::BCommand& command);

protected:
    NameCache() = default;
};

}  // namespace flshared
