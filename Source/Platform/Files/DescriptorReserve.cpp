#include "Platform/Files/DescriptorReserve.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace flplatform {
namespace {

// The reserve is taken only while this many more descriptors are free besides the two it holds.
constexpr int kHeadroom = 8;

std::mutex g_mutex;
int g_reserve[2] = {-1, -1};  // guarded by g_mutex
std::atomic<bool> g_held{false};

void CloseReserveLocked() {
    for (int& fd : g_reserve) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    g_held.store(false, std::memory_order_release);
}

}  // namespace

void DescriptorReserve::Hold() {
    if (g_held.load(std::memory_order_acquire)) return;
    std::lock_guard lock(g_mutex);
    if (g_held.load(std::memory_order_relaxed)) return;
    for (int& fd : g_reserve) fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (g_reserve[0] < 0 || g_reserve[1] < 0) {
        CloseReserveLocked();
        return;
    }
    // Near the limit the reserve would only take the last descriptors from someone else: try whether the
    // headroom is there too.
    int probes[kHeadroom];
    int taken = 0;
    while (taken < kHeadroom && (probes[taken] = ::fcntl(g_reserve[0], F_DUPFD_CLOEXEC, 0)) >= 0) ++taken;
    for (int i = 0; i < taken; ++i) ::close(probes[i]);
    if (taken < kHeadroom) {
        CloseReserveLocked();
        return;
    }
    g_held.store(true, std::memory_order_release);
}

void DescriptorReserve::ReleaseIfExhausted(int error) {
    if (error != EMFILE && error != ENFILE) return;
    if (!g_held.load(std::memory_order_acquire)) return;
    std::lock_guard lock(g_mutex);
    CloseReserveLocked();
}

bool DescriptorReserve::IsHeld() { return g_held.load(std::memory_order_acquire); }

}  // namespace flplatform
