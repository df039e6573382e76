#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringFileStorage.h"

#include <unistd.h>

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/AppendingFile.h"
#include "Platform/Files/Folders.h"
#include "Platform/Threads/RunOnCheck.h"

namespace flmeetingmonitoring {

MeetingMonitoringFileStorage::MeetingMonitoringFileStorage(std::unique_ptr<std::ofstream> stream,
                                                           std::unique_ptr<flasyncwrapper::IStrand> strand)
    : m_stream(std::move(stream)), m_strand(std::move(strand)) {}

MeetingMonitoringFileStorage::~MeetingMonitoringFileStorage() = default;

std::unique_ptr<std::ofstream> MeetingMonitoringFileStorage::OpenForAppending(const std::string& path) {
    if (path.empty()) return nullptr;
    const auto refuse = [&path](const std::string& what, const flplatform::FileResult& result) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"MeetingMonitoringFileStorage: %1% not used: %2% %3%") %
                                         flstd::Utf8ToWide(path) % flstd::Utf8ToWide(what) %
                                         flstd::Utf8ToWide(result.Describe()));
        return nullptr;
    };
    // A folder that exists already is used only when it is the user's and closed to others.
    const flplatform::FileResult folder =
        flplatform::Folders::EnsurePrivate(flplatform::Folders::FolderOf(path), ::getuid());
    if (!folder.IsOk()) return refuse("folder", folder);
    // The stream cannot choose the mode of a file it creates, nor refuse a link, so the file is created
    // and checked here first; the descriptor stays open until the stream has the file too.
    const auto opened = flplatform::AppendingFile::Open(path, ::getuid());
    if (!opened.result.IsOk()) return refuse("file", opened.result);
    auto stream = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream->is_open()) return nullptr;
    return stream;
}

void MeetingMonitoringFileStorage::AddMessage(const std::wstring& text) {
    if (!m_strand) return;
    m_strand->Post([self = shared_from_this(), text] { self->WriteLine(text); });
}

void MeetingMonitoringFileStorage::WriteLine(const std::wstring& text) {
    FL_DCHECK_RUN_ON(m_strand);
    if (text.empty() || !m_stream) return;
    *m_stream << flstd::WideToUtf8(text) << '\n';
    m_stream->flush();
}

}  // namespace flmeetingmonitoring
