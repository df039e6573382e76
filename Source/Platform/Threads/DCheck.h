#pragma once

// Debug checks (run-on checks, the mutex's holder) are on unless the build defines FL_DCHECK_OFF, which the
// Release build type does (see the top CMakeLists.txt). They cost a little on every call, so a release
// build leaves them out and does not evaluate their arguments.
#if defined(FL_DCHECK_OFF)
#define FL_DCHECK_IS_ON 0
#else
#define FL_DCHECK_IS_ON 1
#endif

namespace flplatform {

// Writes "<file>:<line>: <what>" to stderr and ends the process (abort), so a death test or a core dump
// shows where the broken assumption was found.
[[noreturn]] void DCheckFailed(const char* file, int line, const char* what) noexcept;

}  // namespace flplatform
