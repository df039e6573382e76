#include "Core/Management/AuditLog/JsonWriter/OStreamProviderImpl.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/format.hpp>
#include <cstdio>
#include <system_error>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "Core/Helper/Time/TimeUtils.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/AuditLog/JsonWriter/OStreamImpl.h"
#include "Core/Management/AuditLog/Readers/AuditNameTables.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"
#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/FileTree.h"
#include "Platform/Time/Clock.h"

namespace flauditlog::internal {
namespace {

constexpr int HighestCounter = 999;

}  // namespace

OStreamProviderImpl::OStreamProviderImpl(std::string folder, std::string extension)
    : m_folder(std::move(folder)), m_extension(std::move(extension)) {}

std::unique_ptr<InterfaceOStreamProvider::OStream> OStreamProviderImpl::OpenStream(
    const SessionAuditLogData& record) {
    std::string path;
    try {
        path = CreateFile(record);
        if (path.empty()) throw flstd::CException("open file failed - " + path);
        auto stream = std::make_unique<OStreamImpl>(path);
        if (!stream->IsOpen()) throw flstd::CException("open file failed - " + path);
        return stream;
    } catch (const flstd::CException&) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"failed to open stream onto %1%") % flstd::Utf8ToWide(path));
        return nullptr;
    }
}

std::string OStreamProviderImpl::CreateFile(const SessionAuditLogData& record) const {
    const std::string session = UuidToUtf8String(record.GetSessionGuid(), UuidFormPlain);
    const std::string kind = AuditEventCategoryToString(record.GetEventType());
    const std::string event = AuditEventTypeToString(record.GetEventId());
    const std::string time = FileTimeText(record.GetEventTime());

    const std::string directory = m_folder + "/" + kind + "/" + session;
    if (!IsPlainName(kind) || !IsPlainName(session)) {
        FL_LOG(LogLevelError, L"Failed to create folder for auditlog - " + flstd::Utf8ToWide(directory));
        return {};
    }
    if (!flplatform::FileTree::CreateFolders(directory).IsOk()) {
        FL_LOG(LogLevelError, L"Failed to create folder for auditlog - " + flstd::Utf8ToWide(directory));
        return {};
    }

    for (int counter = 0; counter <= HighestCounter; ++counter) {
        const std::string name =
            counter == 0 ? (boost::format("%1%-%2%%3%") % time % event % m_extension).str()
                         : (boost::format("%1%-%2%%3%%4%") % time % event % counter % m_extension).str();
        if (!IsPlainName(name)) return {};
        const std::string path = directory + "/" + name;
        // Created private to the user who runs the program (mode 0600), like the log files.
        const flplatform::FileResult created = flplatform::AtomicFileWriter::WriteNew(path, {});
        if (created.IsOk()) return path;
        if (created.error != static_cast<int>(std::errc::file_exists)) return {};
    }
    return {};
}

std::string OStreamProviderImpl::FileTimeText(const std::wstring& eventTime) {
    boost::posix_time::ptime utc;
    try {
        utc = ParseTimeString(flstd::WideToUtf8(eventTime), 'T');
    } catch (const flstd::CException&) {
        const boost::posix_time::ptime now = flplatform::Clock::Get().UtcNow();
        if (now.is_special()) throw flstd::CException("could not convert calendar time to UTC time");
        utc = boost::posix_time::ptime(now.date(),
                                       boost::posix_time::seconds(now.time_of_day().total_seconds()));
    }
    return IsoBasicText(TimeUtils::Utc2LocalTime(utc));
}

std::string OStreamProviderImpl::IsoBasicText(const boost::posix_time::ptime& time) {
    if (time.is_special()) return "not-a-date-time";
    const auto date = time.date().year_month_day();
    const auto day = time.time_of_day();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day), static_cast<int>(day.hours()),
                  static_cast<int>(day.minutes()), static_cast<int>(day.seconds()));
    std::string result = text;
    const auto micros = day.total_microseconds() % 1000000;
    if (micros != 0) {
        std::snprintf(text, sizeof text, ".%06lld", static_cast<long long>(micros));
        result += text;
    }
    return result;
}

bool OStreamProviderImpl::IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace flauditlog::internal
