#include "Platform/Logging/FLLogFileGenerator.h"

#include <sys/stat.h>

#include <filesystem>

#include "Platform/Logging/FLLogFile.h"
#include "Platform/Logging/FLLoggerFactory.h"

namespace flplatform {
namespace {

// Whether both paths name the same file: the same inode when both exist, else the same normalised path.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

}  // namespace

FLLogFileGenerator::FLLogFileGenerator(FLLogLevelValueBlock levelValueBlock, std::string loggingFacility,
                                       std::string incomingConnectionLoggingFacility,
                                       std::string outgoingConnectionLoggingFacility)
    : m_levelValueBlock(std::move(levelValueBlock)),
      m_loggingFacility(std::move(loggingFacility)),
      m_incomingConnectionLoggingFacility(std::move(incomingConnectionLoggingFacility)),
      m_outgoingConnectionLoggingFacility(std::move(outgoingConnectionLoggingFacility)) {}

bool FLLogFileGenerator::Generate(const std::string& facility, const std::string& path) {
    const auto logger = FLLoggerFactory::loggerForFacility(facility);
    if (!logger || !logger->logFile() || path.empty()) return false;
    const auto& file = logger->logFile();
    const bool flushed = file->flush();
    if (SameFile(file->path(), path)) return flushed;
    return file->copyTo(path);
}

bool FLLogFileGenerator::generateLogFileAtURL(const std::string& path) {
    return Generate(m_loggingFacility, path);
}

bool FLLogFileGenerator::generateLogFileAtURL(const std::string& path, std::size_t /*maxLogMessageCount*/) {
    return Generate(m_loggingFacility, path);
}

bool FLLogFileGenerator::generateIncomingConnectionLogFileAtURL(const std::string& path) {
    return Generate(m_incomingConnectionLoggingFacility, path);
}

bool FLLogFileGenerator::generateOutgoingConnectionLogFileAtURL(const std::string& path) {
    return Generate(m_outgoingConnectionLoggingFacility, path);
}

bool FLLogFileGenerator::generateDataTransceiverLogFileAtURL(const std::string& path,
                                                             const std::string& facility) {
    return Generate(facility, path);
}

}  // namespace flplatform
