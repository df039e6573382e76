#pragma once

#include <boost/format.hpp>
#include <string>

#include "Platform/Foundation/FLSingleton.h"

// The logging front for the user-interface side, which works with UTF-8 platform strings. Each message
// form tests the current level itself (Info, Warning, Error) and writes through LogText; the debug forms
// write nothing.
class ROVovaduz : public flplatform::FLSingleton<ROVovaduz> {
public:
    // The log directory (GetLogDirectory) as UTF-8.
    std::string logDirectory() const;

    void logMessage(const std::string& message) const;
    void logWarningMessage(const std::string& message) const;
    void logErrorMessage(const std::string& message) const;

    void logWithFormat(const boost::wformat& format) const;
    void logWarningWithFormat(const boost::wformat& format) const;
    void logErrorWithFormat(const boost::wformat& format) const;

    void logDebugMessage(const std::string& message) const;
    void logDebugWithFormat(const boost::wformat& format) const;

private:
    friend class flplatform::FLSingleton<ROVovaduz>;
    ROVovaduz() = default;
};
