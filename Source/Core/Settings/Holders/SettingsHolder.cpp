#include "Core/Settings/Holders/SettingsHolder.h"

#include <mutex>
#include <utility>

#include "Core/Settings/Holders/GlobalSettingsLock.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flshared {

namespace {

struct HeldSettings {
    std::shared_ptr<flsettings::ISettings> settings;
    std::shared_ptr<void> owner;
};

// Guarded by GlobalSettingsLock(). Leaked on purpose, like the lock.
HeldSettings& Held() {
    static auto* held = new HeldSettings();
    return *held;
}

// Swaps the pair in under the lock; the previous pair is released by the caller, outside the lock, so a
// destructor that reaches for the holders does not run under it.
HeldSettings Exchange(HeldSettings next) {
    std::lock_guard lock(GlobalSettingsLock());
    std::swap(Held(), next);
    return next;
}

}  // namespace

void SettingsHolder::Set(std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<void> owner) {
    HeldSettings next;
    if (settings) {
        next.owner = owner ? std::move(owner) : std::shared_ptr<void>(settings);
        next.settings = std::move(settings);
    }
    const HeldSettings previous = Exchange(std::move(next));
}

std::shared_ptr<flsettings::ISettings> SettingsHolder::Get() {
    std::lock_guard lock(GlobalSettingsLock());
    return Held().settings;
}

std::shared_ptr<void> SettingsHolder::GetOwner() {
    std::lock_guard lock(GlobalSettingsLock());
    return Held().owner;
}

flstd::nn<std::shared_ptr<flsettings::ISettings>> SettingsHolder::GetChecked() {
    return flstd::nn_checked(Get());
}

bool SettingsHolder::IsEmpty() { return Get() == nullptr; }

void SettingsHolder::Reset() { const HeldSettings previous = Exchange({}); }

void SettingsHolder::ResetForTests() { Reset(); }

}  // namespace flshared
