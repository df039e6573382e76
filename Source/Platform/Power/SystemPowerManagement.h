#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Power/IPowerManagement.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

// The power management of this system. Nothing is sent to the system: an activity is kept as a token so
// that begin and end pair up, and a declaration of user activity fails (the display is left to the
// desktop's own handling).
class SystemPowerManagement : public IPowerManagement {
public:
    std::optional<uint64_t> BeginActivity(uint64_t options, const std::string& reason) override;
    void EndActivity(uint64_t token) override;
    bool DeclareUserActivity(const std::string& name, UserActivityKind kind, uint32_t& assertionId) override;

    // The process-wide power management: this class unless a test put another one in place.
    static IPowerManagement& Global();
    // Tests only: Global answers this object; an empty pointer restores the system's.
    static void SetGlobalForTests(std::shared_ptr<IPowerManagement> powerManagement);

private:
    AnnotatedMutex m_mutex{"SystemPowerManagement"};
    uint64_t m_lastToken FL_GUARDED_BY(m_mutex) = 0;
};

}  // namespace flplatform
