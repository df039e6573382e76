#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "Core/Helper/AsyncWrapper/IStrand.h"
#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoringStorage.h"

namespace flmeetingmonitoring {

// Appends each record to a file as one line (UTF-8 text, a line feed, a flush). The writing runs on the
// storage's own strand, so lines never interleave and a slow disk does not block a reporter; each posted
// write holds the storage. The file stays open while the storage lives.
class MeetingMonitoringFileStorage : public IMeetingMonitoringStorage,
                                     public std::enable_shared_from_this<MeetingMonitoringFileStorage> {
public:
    MeetingMonitoringFileStorage(std::unique_ptr<std::ofstream> stream,
                                 std::unique_ptr<flasyncwrapper::IStrand> strand);
    ~MeetingMonitoringFileStorage() override;

    // Opens the file for appending. The file is private to the user: when missing it is created with mode
    // 0600, and missing folders above it with mode 0700. Null when it cannot be opened.
    static std::unique_ptr<std::ofstream> OpenForAppending(const std::string& path);

    // Empty texts are not written.
    void AddMessage(const std::wstring& text) override;

private:
    void WriteLine(const std::wstring& text);

    std::unique_ptr<std::ofstream> m_stream;
    std::unique_ptr<flasyncwrapper::IStrand> m_strand;
};

}  // namespace flmeetingmonitoring
