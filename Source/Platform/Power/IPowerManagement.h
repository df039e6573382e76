#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flplatform {

// The system's power management as the program uses it: process activities that keep the machine and the
// display awake while they run, and declarations of user activity that wake the display.
class IPowerManagement {
public:
    // Options of a process activity; combined with |.
    static constexpr uint64_t kActivityUserInitiated = 0x00FFFFFFull;
    static constexpr uint64_t kActivityIdleDisplaySleepDisabled = 1ull << 40;

    // Kinds of declared user activity.
    enum class UserActivityKind { Local = 0, Remote = 1 };

    virtual ~IPowerManagement() = default;

    // Begins a process activity; its token, or nothing when none could be begun.
    virtual std::optional<uint64_t> BeginActivity(uint64_t options, const std::string& reason) = 0;
    // Ends the activity of the token.
    virtual void EndActivity(uint64_t token) = 0;
    // Declares user activity under the name; `assertionId` passes the previous assertion in and receives
    // the new one. False when the declaration failed (`assertionId` is then left as it was).
    virtual bool DeclareUserActivity(const std::string& name, UserActivityKind kind,
                                     uint32_t& assertionId) = 0;
};

}  // namespace flplatform
