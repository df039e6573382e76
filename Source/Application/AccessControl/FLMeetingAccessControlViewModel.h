#pragma once

#include <cstdint>

#include "Application/AccessControl/FLAccessControlViewModel.h"

namespace flapplication {

// The meeting rules of this user, in the view's numbering: access values 0 allowed, 1 barred; right types
// 0 to 7; meeting types 0 to 3 (2 custom).
class FLMeetingAccessControlViewModel : public FLAccessControlViewModel {
public:
    ~FLMeetingAccessControlViewModel() override;

    virtual int64_t accessForType(int64_t rightType) const = 0;
    virtual void changeAccess(int64_t access, int64_t rightType) = 0;

    virtual int64_t accessControlType() const = 0;
    virtual void setAccessControlType(int64_t type) = 0;

protected:
    FLMeetingAccessControlViewModel() = default;
};

}  // namespace flapplication
