#pragma once

#include <cstdint>
#include <vector>

namespace flplatform {

// Breadcrumbs of what the user did, for diagnosing a later fault. Linux has no activity tracing: the
// actions are kept in a process-wide list, oldest first, at most kMaxBreadcrumbs of them. Any thread.
class FLOSActivityManager {
public:
    static constexpr std::size_t kMaxBreadcrumbs = 256;

    static void breadcrumbForAction(int64_t action);
    static std::vector<int64_t> breadcrumbs();

    // Tests only.
    static void ResetForTests();
};

}  // namespace flplatform
