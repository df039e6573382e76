#include "Application/Shared/NameCache.h"

#include <utility>

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/MutexLock.h"

namespace flshared {

namespace {

struct Instance {
    flplatform::AnnotatedMutex mutex{"NameCache::instance"};
    std::shared_ptr<NameCache> cache FL_GUARDED_BY(mutex);
};

Instance& TheInstance() {
    static Instance instance;
    return instance;
}

}  // namespace

NameCache::~NameCache() = default;

std::shared_ptr<NameCache> NameCache::GetInstance() {
    Instance& instance = TheInstance();
    flplatform::MutexLock lock(instance.mutex);
    return instance.cache;
}

bool NameCache::InstallIfNone(const std::function<std::shared_ptr<NameCache>()>& make) {
    Instance& instance = TheInstance();
    flplatform::MutexLock lock(instance.mutex);
    if (instance.cache || !make) return false;
    instance.cache = make();
    return instance.cache != nullptr;
}

void NameCache::SetInstanceForTests(std::shared_ptr<NameCache> cache) {
    std::shared_ptr<NameCache> previous;
    Instance& instance = TheInstance();
    {
        flplatform::MutexLock lock(instance.mutex);
        previous = std::exchange(instance.cache, std::move(cache));
    }
    // The previous cache dies here, outside the lock.
}

std::wstring NameCache::GetOrQueryName(const std::shared_ptr<NameCache>& cache, uint32_t id) {
    if (id == 0 || !cache) return {};
    if (std::wstring name = cache->LookupName(id); !name.empty()) return name;
    if (std::wstring name = cache->LookupNameSecond(id); !name.empty()) return name;
    return cache->LookupNameThird(id);
}

void NameCache::OnParticipantAdded(uint32_t /*id*/) {}

std::wstring NameCache::LookupName(uint32_t /*id*/) { return {}; }

void NameCache::ReceivedPush(const flhelper::BCommand& /*command*/) {}

void NameCache::ReceivedQuery(const flhelper::BCommand& /*command*/) {}

}  // namespace flshared
