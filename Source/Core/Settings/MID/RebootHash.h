#pragma once

#include <boost/uuid/uuid.hpp>
#include <string>

namespace flmid {

// A UUID that stays the same during one boot of the machine and changes with the next. It is a name-based
// UUID over the kernel's boot id, so the raw id never leaves the machine. When the boot id cannot be read,
// a random UUID drawn at construction stands in (fixed for the object's life).
class RebootHash {
public:
    // Reads the boot id once.
    RebootHash();

    // The name-based UUID of a boot id text.
    static boost::uuids::uuid FromBootId(const std::string& bootId);

    const boost::uuids::uuid& GetUuid() const { return m_uuid; }
    // The 36-character lower-case text of the UUID, without braces.
    std::wstring GetText() const;

private:
    boost::uuids::uuid m_uuid;
};

}  // namespace flmid
