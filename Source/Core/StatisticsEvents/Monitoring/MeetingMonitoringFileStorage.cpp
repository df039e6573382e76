#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringFileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/Paths.h"

namespace flmeetingmonitoring {

MeetingMonitoringFileStorage::MeetingMonitoringFileStorage(std::unique_ptr<std::ofstream> stream,
                                                           std::unique_ptr<flasyncwrapper::IStrand> strand)
    : m_stream(std::move(stream)), m_strand(std::move(strand)) {}

MeetingMonitoringFileStorage::~MeetingMonitoringFileStorage() = default;

std::unique_ptr<std::ofstream> MeetingMonitoringFileStorage::OpenForAppending(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string directory = std::filesystem::path(path).parent_path().string();
    if (!directory.empty() && !flplatform::Paths::CreatePrivateDirectories(directory)) return nullptr;
    // The stream cannot choose the mode of a file it creates, so the file is created here first; the
    // descriptor stays open until the stream has the file too.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    auto stream = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app | std::ios::binary);
    ::close(fd);
    if (!stream->is_open()) return nullptr;
    return stream;
}

void MeetingMonitoringFileStorage::AddMessage(const std::wstring& text) {
    if (!m_strand) return;
    m_strand->Post([self = shared_from_this(), text] { self->WriteLine(text); });
}

void MeetingMonitoringFileStorage::WriteLine(const std::wstring& text) {
    if (text.empty() || !m_stream) return;
    *m_stream << flstd::WideToUtf8(text) << '\n';
    m_stream->flush();
}

}  // namespace flmeetingmonitoring
