#pragma once

#include <cstdint>
#include <string>

// The shared vocabulary of the backend services ("providers"): names of numeric values for files and log
// lines, and the provider names under which online authentication tokens are requested. Each table names
// a value it does not list by its decimal text. Any thread may call them.

// Provider name of the token that stores a session audit event.
inline constexpr char AuditLogProvider_ClientSessionStoreAuditEvent[] =
    "AuditLogProvider_ClientSessionStoreAuditEvent";

// The verb of an audit event ("Created", "Started", "Shared", ...).
std::string AuditEventVerbToString(uint32_t verb);
// The kind of object an audit event is about ("User", "Session", "DisableLocalInput", ...).
std::string AuditObjectTypeToString(uint32_t objectType);
