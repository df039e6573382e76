#include "Platform/AppKit/FLOSActivityManager.h"

#include <deque>
#include <mutex>

namespace flplatform {

namespace {

struct Breadcrumbs {
    std::mutex mutex;
    std::deque<int64_t> actions;
};

Breadcrumbs& TheBreadcrumbs() {
    static Breadcrumbs breadcrumbs;
    return breadcrumbs;
}

}  // namespace

void FLOSActivityManager::breadcrumbForAction(int64_t action) {
    auto& crumbs = TheBreadcrumbs();
    std::lock_guard lock(crumbs.mutex);
    crumbs.actions.push_back(action);
    // A long-running process must not grow the list without end.
    while (crumbs.actions.size() > kMaxBreadcrumbs) crumbs.actions.pop_front();
}

std::vector<int64_t> FLOSActivityManager::breadcrumbs() {
    auto& crumbs = TheBreadcrumbs();
    std::lock_guard lock(crumbs.mutex);
    return {crumbs.actions.begin(), crumbs.actions.end()};
}

void FLOSActivityManager::ResetForTests() {
    auto& crumbs = TheBreadcrumbs();
    std::lock_guard lock(crumbs.mutex);
    crumbs.actions.clear();
}

}  // namespace flplatform
