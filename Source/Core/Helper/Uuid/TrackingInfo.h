#pragma once

#include <boost/uuid/uuid.hpp>
#include <optional>

namespace flhelper {

// The tracking ids that follow a request through the system in a command's tracking header: the command's
// own id, the id of the command it answers or derives from (when there is one), and the root id of the
// whole chain. A new record has nil own and root ids and no parent.
struct TrackingInfo {
    boost::uuids::uuid ownId{};
    std::optional<boost::uuids::uuid> parentId;
    boost::uuids::uuid rootId{};

    // Back to the state of a new record.
    void Init();
    // Removes the parent id.
    void ClearFlag();
    // A new random root id, then a new random own id, from the thread's UUID provider; the parent id stays.
    void GenerateNew();
    // The own id or the root id is not nil.
    bool IsSet() const;

    bool operator==(const TrackingInfo&) const = default;
};

}  // namespace flhelper
