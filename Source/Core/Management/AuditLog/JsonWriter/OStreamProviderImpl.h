#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <memory>
#include <string>

#include "Core/Management/AuditLog/JsonWriter/InterfaceOStreamProvider.h"

namespace flauditlog::internal {

// Opens one new file per record at "<folder>/<kind>/<session>/<local time>-<event>[<n>]<extension>": the
// kind and event by their audit names, the session as its GUID text, the time as the record's event time
// (or, when that is no date-time text, the current time) in local time, ISO 8601 basic form. When that name
// is taken the counter n runs from 1 to 999.
//
// A name is taken as soon as a file is created under it: files are created exclusively, so two records
// written at the same moment (in this process or another) never share a file, and an entry already standing
// under a name, a symbolic link included, is never written through. Every part of the path below the folder
// must be one plain name; a part that would leave the folder is refused.
class OStreamProviderImpl : public InterfaceOStreamProvider {
public:
    // The folder and the extension as UTF-8.
    OStreamProviderImpl(std::string folder, std::string extension);

    std::unique_ptr<OStream> OpenStream(const SessionAuditLogData& record) override;

    // The time part of a file name: the local time of the record's event time, else of the current UTC time
    // in whole seconds.
    static std::string FileTimeText(const std::wstring& eventTime);
    // "YYYYMMDDTHHMMSS", then "." and six digits of microseconds only when they are not all zero;
    // "not-a-date-time" for a time that is not a date-time.
    static std::string IsoBasicText(const boost::posix_time::ptime& time);
    // Whether the text names exactly one entry inside a folder (not empty, not "." or "..", no "/" or NUL).
    static bool IsPlainName(const std::string& name);

private:
    // The new file's path, created empty; empty when no file could be created (logged where the folder
    // failed).
    std::string CreateFile(const SessionAuditLogData& record) const;

    std::string m_folder;
    std::string m_extension;
};

}  // namespace flauditlog::internal
