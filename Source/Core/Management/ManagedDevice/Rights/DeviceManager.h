#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Management/ManagedDevice/Rights/IDeviceManager.h"
#include "Core/Management/ManagedDevice/Rights/RightsTree.h"
#include "Core/Management/ManagedDevice/Schema/manager.pb.h"

namespace MDv2 {

// A manager built from the service's Manager message. Right paths whose first component is
// "rightsmanagement" go, without that component, into the rights-management tree; all others into the
// rights tree. Immutable once handed out (AddRights is used only while building), so a const manager may be
// read from any thread.
class DeviceManager : public IDeviceManager {
public:
    // Null when the bytes are no Manager message (zero bytes are one, with every field empty). The initial
    // rights are the names of the set bits of rightsBits (none: this program has no table for them), then
    // the rights texts in message order.
    static std::unique_ptr<DeviceManager> FromBytes(const flstd::ByteArrayTuple& bytes);

    // The names of the set bits, bits least significant first within a byte and bytes in order (bit i is
    // bit i mod 8 of byte i div 8); bits at or beyond the table's size name nothing.
    static std::vector<std::string> RightsFromBits(const std::string& bits,
                                                   std::span<const std::string_view> names);

    explicit DeviceManager(const flmd::proto::common::Manager& message);

    // The UUID in managerId; the nil UUID when it is empty or no UUID.
    boost::uuids::uuid GetId() const override;
    KeyThumbprint GetKeyThumbprint() const override;
    // SHA-256 of the message as it was received (rightsBits and the received rights included), 32 bytes;
    // empty when the message cannot be serialised.
    flstd::ByteArrayTuple GetHash() const override;

    // True when the path lies at or below a granted path, or is the path "rightsmanagement" alone.
    //
    // A proper prefix of a granted path is granted too: "control/zuverazozu" grants "control". So this
    // answers "does the manager hold some right at or below this path", not "does it hold all of it":
    // never check a broad right (one whose granted sub-paths would not suffice) with it. Check the full
    // path of the right that is needed, as the key lookup does with "control/zuverazozu".
    bool HasRight(const std::string& path) const override;
    // The same for a path given as components. An empty list is refused.
    bool HasRight(const std::vector<std::string>& components) const override;
    // Matches the whole path against the rights-management tree alone (an empty list matches).
    bool CanManageRight(const std::string& path) const override;
    bool CanManageRight(const std::vector<std::string>& components) const override;
    // Adds each path in order.
    void AddRights(const std::vector<std::string>& paths) override;
    // The granted paths in key order: the rights tree's, then the rights-management tree's under
    // "rightsmanagement".
    std::vector<std::string> GetRights() const override;
    // A new Manager message with managerId, keyThumbprint and keyThumbprintType copied, the rights of
    // GetRights and no rightsBits; empty when it cannot be serialised.
    flstd::ByteArrayTuple Serialize() const override;

private:
    flmd::proto::common::Manager m_message;
    RightsTree m_rights;
    RightsTree m_rightsManagement;
};

}  // namespace MDv2
