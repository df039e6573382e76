#include "Core/Settings/MID/GetMID.h"

#include <mutex>
#include <utility>

#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MID/CreatePlatformMID.h"

namespace flmid {

namespace {

std::mutex& GlobalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IMID>& GlobalMID() {
    static std::shared_ptr<IMID> mid;
    return mid;
}

}  // namespace

std::shared_ptr<IMID> GetMID() {
    std::lock_guard lock(GlobalMutex());
    return GlobalMID();
}

void StartMID(std::shared_ptr<IMID> source) {
    {
        std::lock_guard lock(GlobalMutex());
        if (GlobalMID()) return;
    }
    // Built outside the lock: it reads the platform and the settings.
    if (!source) source = CreatePlatformMID(flshared::SettingsHolder::Get());
    std::lock_guard lock(GlobalMutex());
    if (!GlobalMID()) GlobalMID() = std::move(source);
}

void ReleaseMID() {
    std::shared_ptr<IMID> previous;
    {
        std::lock_guard lock(GlobalMutex());
        previous = std::exchange(GlobalMID(), nullptr);
    }
    // The object dies outside the lock when this was its last owner.
}

void ResetMIDForTests() { ReleaseMID(); }

}  // namespace flmid
