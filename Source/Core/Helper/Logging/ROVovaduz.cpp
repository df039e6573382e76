#include "Core/Helper/Logging/ROVovaduz.h"

#include "Core/Helper/Logging/LogFormatting.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace {

void LogUtf8AtLevel(const std::string& message, int level) {
    if (GetLogLevel() <= level) LogText(flstd::Utf8ToWideChecked(message, true), level);
}

}  // namespace

std::string ROVovaduz::logDirectory() const { return flstd::WideToUtf8(GetLogDirectory()); }

void ROVovaduz::logMessage(const std::string& message) const { LogUtf8AtLevel(message, LogLevelInfo); }

void ROVovaduz::logWarningMessage(const std::string& message) const {
    LogUtf8AtLevel(message, LogLevelWarning);
}

void ROVovaduz::logErrorMessage(const std::string& message) const { LogUtf8AtLevel(message, LogLevelError); }

void ROVovaduz::logWithFormat(const boost::wformat& format) const {
    logMessage(flstd::WideToUtf8(RenderLogFormat(format)));
}

void ROVovaduz::logWarningWithFormat(const boost::wformat& format) const {
    logWarningMessage(flstd::WideToUtf8(RenderLogFormat(format)));
}

void ROVovaduz::logErrorWithFormat(const boost::wformat& format) const {
    logErrorMessage(flstd::WideToUtf8(RenderLogFormat(format)));
}

void ROVovaduz::logDebugMessage(const std::string& /*message*/) const {}

void ROVovaduz::logDebugWithFormat(const boost::wformat& /*format*/) const {}
