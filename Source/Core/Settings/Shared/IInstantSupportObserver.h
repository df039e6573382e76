#pragma once

namespace flinstantsupport {

// The observer of instant-support session codes as the application keeps it (by weak reference).
class IInstantSupportObserver {
public:
    virtual ~IInstantSupportObserver();

protected:
    IInstantSupportObserver() = default;
    IInstantSupportObserver(const IInstantSupportObserver&) = default;
    IInstantSupportObserver& operator=(const IInstantSupportObserver&) = default;
};

}  // namespace flinstantsupport
