#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

// The names under which the audit log writes the GUIDs and numbers of an audit record. A key without a name
// gives a text of its own: a GUID its canonical lower-case 8-4-4-4-12 text (bytes in stored order), a number
// its unsigned decimal text. Any thread may call them.
namespace flauditlog {

// The kind of event ("Session", "Policy", ...).
std::string AuditEventCategoryToString(const boost::uuids::uuid& category);
// The event ("StartedSession", "SentFile", ...).
std::string AuditEventTypeToString(const boost::uuids::uuid& event);
// The category of an event property ("SessionInfo", "ChangedPermission", ...).
std::string AuditPropertyNameToString(uint32_t key);
// The type of an event property's value ("UTF8String", "Bool", "Permission", ...).
std::string AuditPropertyTypeToString(uint32_t key);
// The name of an event property ("PresenterId", "SettingUseUDP", ...).
std::string AuditDetailKeyToString(uint32_t key);
// A permission value ("Allowed", "AfterConfirmation", "Denied").
std::string AuditPermissionToString(uint32_t key);
// A session type ("FileTransfer", "Meeting", ...).
std::string AuditSessionTypeToString(uint32_t key);
// A file-transfer type ("ClassicalFileTransfer", "FileBox", ...).
std::string AuditFileTransferTypeToString(uint32_t key);

}  // namespace flauditlog
