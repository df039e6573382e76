#pragma once

#include <memory>
#include <ostream>

namespace flauditlog {
class SessionAuditLogData;
}

namespace flauditlog::internal {

// Opens the place where one audit record is written.
class InterfaceOStreamProvider {
public:
    // One opened output; destroying it closes what it writes into.
    class OStream {
    public:
        virtual ~OStream() = default;
        virtual std::ostream& GetStream() = 0;
    };

    virtual ~InterfaceOStreamProvider() = default;

    // A new output for the record, or none when it cannot be opened (the reason is logged).
    virtual std::unique_ptr<OStream> OpenStream(const SessionAuditLogData& record) = 0;
};

}  // namespace flauditlog::internal
