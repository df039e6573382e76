#include "Platform/Threads/RunOnCheck.h"

namespace flplatform::runon {

void NotOnStrand(const char* file, int line, const std::string& name) noexcept {
    const std::string what = "not on strand " + name;
    DCheckFailed(file, line, what.c_str());
}

}  // namespace flplatform::runon
