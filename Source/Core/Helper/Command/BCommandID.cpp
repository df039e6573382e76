#include "Core/Helper/Command/BCommandID.h"

#include <unistd.h>

#include <atomic>

namespace flhelper {

namespace {

std::atomic<uint32_t>& Counter() {
    // Unsigned multiplication wraps, which is the modulo 2^32 the start value asks for.
    static std::atomic<uint32_t> counter{static_cast<uint32_t>(::getpid()) * 100000u};
    return counter;
}

}  // namespace

uint32_t GetNextBCommandID() {
    uint32_t id = Counter().fetch_add(1) + 1;
    // 0 means "no id" on the wire; when the counter passes it, take the following value instead.
    while (id == 0) id = Counter().fetch_add(1) + 1;
    return id;
}

void SetBCommandIDCounterForTests(uint32_t value) { Counter().store(value); }

}  // namespace flhelper
