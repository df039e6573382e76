#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "Core/Settings/MID/MIDHistory.h"

namespace flmid {

// The machine identifier the client reports to the infrastructure: one text per MID version, the version
// the infrastructure asked for, and the values sent along with it. Any thread may call.
class IMID {
public:
    static constexpr int32_t MaxSupportedMIDVersion = 2;
    static constexpr uint32_t MIDFlags = 128;

    virtual ~IMID();

    // The identifier of the current version.
    virtual std::wstring GetMIDString() const = 0;
    virtual int32_t GetMIDVersion() const = 0;
    // Sets the current version (stored in "MIDVersion"); a version outside 0 to the highest supported one
    // becomes 0. Then the change signal runs.
    virtual void SetMIDVersion(int32_t version) = 0;
    virtual int32_t GetMaxSupportedMIDVersion() const = 0;
    virtual uint32_t GetMIDFlags() const = 0;
    // "MIDForceUpdate" combined by OR with the edition's force-update flag.
    virtual uint32_t GetMIDForceUpdateFlags() const = 0;
    // Writes 0 to "MIDForceUpdate".
    virtual void ResetMIDForceUpdate() = 0;
    // A copy of the history.
    virtual MIDHistory GetMIDHistory() const = 0;
    // The reboot hash, as a UUID and as its text.
    virtual boost::uuids::uuid GetRebootHash() const = 0;
    virtual std::wstring GetRebootHashText() const = 0;
    // The slot runs after every SetMIDVersion with the new version, on the setting thread.
    virtual boost::signals2::connection ConnectMIDVersionChanged(std::function<void(int32_t)> slot) = 0;
};

}  // namespace flmid
