#include "Core/Session/MeetingSession/CMeetingScheduler.h"

#include <mutex>
#include <utility>

namespace flmeetingsession {

namespace {

class InertMeetingScheduler : public CMeetingScheduler {
public:
    void SetAccount(std::shared_ptr<flaccount::IAccount>) override {}
};

CMeetingScheduler::Creator& Installed() {
    static CMeetingScheduler::Creator creator;
    return creator;
}

std::mutex g_mutex;
std::shared_ptr<CMeetingScheduler> g_instance;

void Publish(std::shared_ptr<CMeetingScheduler> scheduler) {
    std::shared_ptr<CMeetingScheduler> previous;
    std::lock_guard lock(g_mutex);
    previous = std::exchange(g_instance, std::move(scheduler));
}

}  // namespace

CMeetingScheduler::~CMeetingScheduler() = default;

void CMeetingScheduler::Create(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                               NotificationCallback callback) {
    Publish(Installed() ? Installed()(std::move(interProcess), std::move(callback))
                        : std::make_shared<InertMeetingScheduler>());
}

std::shared_ptr<CMeetingScheduler> CMeetingScheduler::GetInstance() {
    std::lock_guard lock(g_mutex);
    return g_instance;
}

void CMeetingScheduler::ResetInstance() { Publish(nullptr); }

void CMeetingScheduler::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flmeetingsession
