#include "Platform/AppKit/TimeToFirstScreenTracingManager.h"

#include <mutex>
#include <utility>

namespace flplatform {

namespace {

std::mutex g_mutex;
TimeToFirstScreenTracingManager::Creator g_creator;

}  // namespace

TimeToFirstScreenTracingManager::~TimeToFirstScreenTracingManager() = default;

void TimeToFirstScreenTracingManager::traceResults() {
    Creator creator;
    {
        std::lock_guard lock(g_mutex);
        creator = g_creator;
    }
    if (!creator) return;
    if (const auto manager = creator()) manager->TraceResults();
}

void TimeToFirstScreenTracingManager::SetCreator(Creator creator) {
    std::lock_guard lock(g_mutex);
    g_creator = std::move(creator);
}

}  // namespace flplatform
