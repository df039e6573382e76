#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Power/IPowerManagement.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

// A power management for tests: records every call and answers with increasing ids (1, 2, ...).
// Declarations of user activity succeed unless told to fail.
class RecordingPowerManagement : public IPowerManagement {
public:
    struct Call {
        std::string what;    // "begin", "end" or "declare"
        uint64_t value = 0;  // begin: the options; end: the token; declare: the assertion id passed in
        std::string text;    // begin: the reason; declare: the name
        bool operator==(const Call&) const = default;
    };

    std::optional<uint64_t> BeginActivity(uint64_t options, const std::string& reason) override;
    void EndActivity(uint64_t token) override;
    bool DeclareUserActivity(const std::string& name, UserActivityKind kind, uint32_t& assertionId) override;

    void SetDeclarationsFail(bool fail);
    std::vector<Call> Calls() const;
    // The kind of the last declaration.
    std::optional<UserActivityKind> LastKind() const;

private:
    mutable AnnotatedMutex m_mutex{"RecordingPowerManagement"};
    std::vector<Call> m_calls FL_GUARDED_BY(m_mutex);
    uint64_t m_lastId FL_GUARDED_BY(m_mutex) = 0;
    bool m_declarationsFail FL_GUARDED_BY(m_mutex) = false;
    std::optional<UserActivityKind> m_lastKind FL_GUARDED_BY(m_mutex);
};

}  // namespace flplatform
