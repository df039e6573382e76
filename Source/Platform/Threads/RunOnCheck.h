#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "Platform/Threads/DCheck.h"

// FL_DCHECK_RUN_ON(strand): the calling thread must be running a handler of `strand`, which is anything
// with RunningInThisThread() (a strand, an IStrand) or a pointer to one (raw, shared or unique). Otherwise
// the process ends with the file, the line and "not on strand <name>" (the strand's GetName(), or
// "unnamed"). Operations whose contract says they run on a strand start with it. In a release build it is
// nothing and `strand` is not evaluated.

namespace flplatform::runon {

template <class T>
concept Strandlike = requires(const T& strand) {
    { strand.RunningInThisThread() } -> std::convertible_to<bool>;
};

template <class T>
concept StrandPointer = !Strandlike<T> && requires(const T& pointer) {
    { *pointer } -> Strandlike;
    { pointer == nullptr } -> std::convertible_to<bool>;
};

[[noreturn]] void NotOnStrand(const char* file, int line, const std::string& name) noexcept;

template <Strandlike T>
std::string NameOf(const T& strand) {
    if constexpr (requires { strand.GetName(); }) {
        std::string name(strand.GetName());
        if (!name.empty()) return name;
    }
    return "unnamed";
}

template <Strandlike T>
void Check(const T& strand, const char* file, int line) {
    if (!strand.RunningInThisThread()) NotOnStrand(file, line, NameOf(strand));
}

template <StrandPointer P>
void Check(const P& pointer, const char* file, int line) {
    if (pointer == nullptr) NotOnStrand(file, line, "(no strand)");
    Check(*pointer, file, line);
}

}  // namespace flplatform::runon

#if FL_DCHECK_IS_ON
#define FL_DCHECK_RUN_ON(strand) ::flplatform::runon::Check((strand), __FILE__, __LINE__)
#else
#define FL_DCHECK_RUN_ON(strand) static_cast<void>(sizeof((strand)))
#endif
