#pragma once

#include <functional>
#include <memory>
#include <string>

namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flaccount {
class IAccount;
}

namespace flmeetingsession {

// The process-wide meeting scheduler: schedules and joins meetings and reports notices through its
// notification callback. Not built yet: a stand-in with the operations the application core calls.
class CMeetingScheduler {
public:
    // Shows a notice: a title and a message.
    using NotificationCallback = std::function<void(const std::wstring& title, const std::wstring& message)>;
    using Creator = std::function<std::shared_ptr<CMeetingScheduler>(
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess, NotificationCallback callback)>;

    virtual ~CMeetingScheduler();

    // Makes the scheduler over the IPC object (through the installed creator; without one, a scheduler
    // that does nothing) and publishes it process-wide, replacing an earlier one.
    static void Create(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                       NotificationCallback callback);
    // A copy of the process-wide scheduler (empty when none was created).
    static std::shared_ptr<CMeetingScheduler> GetInstance();
    // Drops the process-wide scheduler.
    static void ResetInstance();
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Hands the backend's account to the scheduler.
    virtual void SetAccount(std::shared_ptr<flaccount::IAccount> account) = 0;
};

}  // namespace flmeetingsession
