#pragma once

#include <json/value.h>

#include <memory>
#include <optional>
#include <string>

#include "Core/Management/AuditLog/IAuditLogWriter.h"
#include "Core/Management/AuditLog/JsonWriter/InterfaceOStreamProvider.h"

namespace flauditlog::internal {

// The audit-log writer that stores each record as a JSON file of its own (see OStreamProviderImpl for the
// path). The file holds the record's names from the audit name tables, tab-indented, ASCII only. A writer
// without a folder stores nothing and answers every record with true. It keeps no state between records;
// each call builds, opens, writes and closes its own file on the calling thread and calls done before it
// returns.
class AuditLogJsonWriter : public IAuditLogWriter, public std::enable_shared_from_this<AuditLogJsonWriter> {
public:
    // A writer into the folder; an empty folder gives a writer that writes nothing.
    static std::shared_ptr<AuditLogJsonWriter> Create(const std::wstring& folder);

    explicit AuditLogJsonWriter(std::unique_ptr<InterfaceOStreamProvider> provider);

    void StoreSessionAuditEvent(const SessionAuditLogData& record, const AuditLogDoneCallback& done) override;

    // The record's JSON value; none when its event data is no command or one of its properties cannot be
    // read.
    static std::optional<Json::Value> BuildJson(const SessionAuditLogData& record);
    // Opens the record's file and writes the value into it; true when written.
    bool WriteAuditEvents(const SessionAuditLogData& record, const Json::Value& value);

private:
    std::unique_ptr<InterfaceOStreamProvider> m_provider;
};

}  // namespace flauditlog::internal
