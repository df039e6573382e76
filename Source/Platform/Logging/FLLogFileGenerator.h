#pragma once

#include <cstddef>
#include <string>

#include "Platform/Logging/FLLogger.h"

namespace flplatform {

// Writes log files on request. The loggers write their files as records arrive, so generating a log means
// pushing the facility's file to the disk and, when the requested location is another file, copying it
// there (mode 0600). A facility without a logger in this process (or whose logger writes no file) gives
// nothing. Each operation answers whether the log is now at the requested location.
class FLLogFileGenerator {
public:
    // The block maps a logger index to its marker; the facilities are those of the main log and of the
    // incoming- and outgoing-connections logs.
    FLLogFileGenerator(FLLogLevelValueBlock levelValueBlock, std::string loggingFacility,
                       std::string incomingConnectionLoggingFacility,
                       std::string outgoingConnectionLoggingFacility);

    bool generateLogFileAtURL(const std::string& path);
    // The main log with a cap on its records. The live file is the log and is never trimmed, so the cap
    // changes nothing here.
    bool generateLogFileAtURL(const std::string& path, std::size_t maxLogMessageCount);
    bool generateIncomingConnectionLogFileAtURL(const std::string& path);
    bool generateOutgoingConnectionLogFileAtURL(const std::string& path);
    bool generateDataTransceiverLogFileAtURL(const std::string& path, const std::string& facility);

    const FLLogLevelValueBlock& levelValueBlock() const { return m_levelValueBlock; }

private:
    static bool Generate(const std::string& facility, const std::string& path);

    const FLLogLevelValueBlock m_levelValueBlock;
    const std::string m_loggingFacility;
    const std::string m_incomingConnectionLoggingFacility;
    const std::string m_outgoingConnectionLoggingFacility;
};

}  // namespace flplatform
