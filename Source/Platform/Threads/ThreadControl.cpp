#include "Platform/Threads/ThreadControl.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <array>

namespace flplatform {

std::string ThreadControl::FitName(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name;
    std::size_t length = kMaxNameBytes;
    // Step back over continuation bytes (10xxxxxx), so the cut never splits a UTF-8 character.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    return name.substr(0, length);
}

bool ThreadControl::SetCurrentName(const std::string& name) {
    return pthread_setname_np(pthread_self(), FitName(name).c_str()) == 0;
}

std::string ThreadControl::CurrentName() {
    std::array<char, kMaxNameBytes + 1> buffer{};
    if (pthread_getname_np(pthread_self(), buffer.data(), buffer.size()) != 0) return {};
    return std::string(buffer.data());
}

bool ThreadControl::RaisePriorityToMax(std::thread::native_handle_type thread) {
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(thread, &policy, &parameters) != 0) return false;
    const int highest = sched_get_priority_max(policy);
    if (highest == -1) return false;
    parameters.sched_priority = highest;
    return pthread_setschedparam(thread, policy, &parameters) == 0;
}

long ThreadControl::KernelThreadId() { return static_cast<long>(gettid()); }

}  // namespace flplatform
