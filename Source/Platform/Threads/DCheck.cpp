#include "Platform/Threads/DCheck.h"

#include <cstdio>
#include <cstdlib>

namespace flplatform {

void DCheckFailed(const char* file, int line, const char* what) noexcept {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace flplatform
