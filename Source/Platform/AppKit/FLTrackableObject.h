#pragma once

#include <cstdint>
#include <string>

namespace flplatform {

// Base of the user-interface objects the application waits for before it shuts the core down: each one
// is registered with the process-wide FLInstanceObserver under its class name for as long as it lives. A
// copy is an instance of its own and registers too.
class FLTrackableObject {
public:
    const std::string& trackedClassName() const { return m_className; }

protected:
    explicit FLTrackableObject(std::string className);
    FLTrackableObject(const FLTrackableObject& other);
    // The registration belongs to the object, not to its value: assignment keeps it.
    FLTrackableObject& operator=(const FLTrackableObject&) { return *this; }
    virtual ~FLTrackableObject();

private:
    std::string m_className;
    uint64_t m_token;
};

}  // namespace flplatform
