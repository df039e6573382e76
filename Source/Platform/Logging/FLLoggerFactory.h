#pragma once

#include <memory>
#include <string>

#include "Platform/Logging/FLLogger.h"

namespace flplatform {

// Creates the loggers and knows where each facility writes. The owner first names the file of every
// facility and the block that gives the markers; each logger takes both at its creation. Loggers of
// facilities that have no file (or an empty path) write nothing. Loggers that write the same path share
// one file object, so their records do not interleave either.
class FLLoggerFactory {
public:
    FLLoggerFactory() = delete;

    // A new logger of the facility with the level index (0 to 6), switched on. The process type names the
    // process the logger works for; it is kept, not written.
    static std::shared_ptr<FLLogger> createASLLoggerWithROVovaduzLevel(int levelIndex,
                                                                       const std::string& facility,
                                                                       const std::string& processType);

    // Names the file that loggers of the facility created from now on write; an empty path means none.
    static void setLogFilePathForFacility(const std::string& facility, const std::string& path);
    // The file named for the facility, empty when none.
    static std::string logFilePathForFacility(const std::string& facility);

    // The block that loggers created from now on ask for a record's marker.
    static void setLogLevelValueBlock(FLLogLevelValueBlock block);

    // The most recently created logger of the facility that still exists, or nullptr.
    static std::shared_ptr<FLLogger> loggerForFacility(const std::string& facility);

    // Tests only: forgets the files, the block and the loggers it made.
    static void resetForTests();
};

}  // namespace flplatform
