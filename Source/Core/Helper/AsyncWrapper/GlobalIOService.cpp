#include "Core/Helper/AsyncWrapper/GlobalIOService.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "Core/Helper/AsyncWrapper/AsioIOServiceRef.h"
#include "Core/Helper/AsyncWrapper/BasicIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimerRegistry.h"
#include "Core/Helper/Std/NumberConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/System/HardwareInfo.h"

namespace flasyncwrapper {
namespace {

constexpr unsigned long kMaxWorkerThreads = 1024;

// Guards replacing and clearing the instance and the destroy-once flag.
std::mutex g_instanceMutex;
std::atomic<BasicIOService*> g_instance{nullptr};
bool g_destroyed = false;

// The once-only creation of GetGlobalIOService.
std::mutex g_createMutex;
std::atomic<bool> g_created{false};

// Deletes a service still there at process exit; its destructor joins the workers.
struct InstanceAtExit {
    ~InstanceAtExit() { delete g_instance.exchange(nullptr); }
} g_instanceAtExit;

}  // namespace

boost::asio::io_context& GetGlobalIOService() {
    if (!g_created.load(std::memory_order_acquire)) {
        std::lock_guard lock(g_createMutex);
        if (!g_created.load(std::memory_order_relaxed)) {
            CreateGlobalIOService();
            g_created.store(true, std::memory_order_release);
        }
    }
    BasicIOService* const service = g_instance.load(std::memory_order_acquire);
    if (service == nullptr) {
        throw std::logic_error("GetGlobalIOService: the process-wide I/O service was destroyed");
    }
    return service->GetIOService();
}

void CreateGlobalIOService() {
    auto service = std::make_unique<BasicIOService>(GetWorkerThreadCount(), [](unsigned long) {});
    BasicIOService* previous = nullptr;
    {
        std::lock_guard lock(g_instanceMutex);
        previous = g_instance.exchange(service.release(), std::memory_order_acq_rel);
    }
    delete previous;
}

unsigned long GetWorkerThreadCount() {
    if (const char* text = std::getenv("FL_WORKERTHREADS")) {
        const unsigned long requested = flstd::TryParseUInt(text).value_or(0);
        if (requested >= 1 && requested <= kMaxWorkerThreads) return requested;
    }
    const bool needsTwo =
        flversion::IsEditionIdSet() && (flversion::IsEditionId26() || flversion::IsTessaroEdition());
    const unsigned long minimum = needsTwo ? 2 : 1;
    const unsigned long hardware = flplatform::HardwareInfo::NumberOfProcessors();
    return std::max(minimum, hardware);
}

void StopGlobalIOService() {
    // Not under the instance lock: joining may take seconds, and a worker that tries this must get its
    // error at once instead of waiting for the lock.
    if (BasicIOService* const service = g_instance.load(std::memory_order_acquire)) service->Stop();
}

void DestroyGlobalIOService() {
    BasicIOService* service = nullptr;
    {
        std::lock_guard lock(g_instanceMutex);
        if (g_destroyed) return;
        g_destroyed = true;
        service = g_instance.exchange(nullptr, std::memory_order_acq_rel);
    }
    if (service != nullptr) {
        service->ReleaseIOService();
        delete service;
    }
}

std::shared_ptr<IIOService> CreateIOServiceRef() {
    return std::make_shared<AsioIOServiceRef>(GetGlobalIOService());
}

void ResetGlobalIOServiceForTests() {
    BasicIOService* service = nullptr;
    {
        std::lock_guard lock(g_instanceMutex);
        service = g_instance.exchange(nullptr, std::memory_order_acq_rel);
        g_destroyed = false;
    }
    if (service != nullptr) service->Stop();
    // Timers still registered belong to the service's io_context: release them while it exists.
    RecurringTimerRegistry::Instance().ResetForTests(service != nullptr);
    delete service;
    {
        std::lock_guard lock(g_createMutex);
        g_created.store(false, std::memory_order_release);
    }
    BasicIOService::ResetJoinTimeLimitForTests();
}

}  // namespace flasyncwrapper
