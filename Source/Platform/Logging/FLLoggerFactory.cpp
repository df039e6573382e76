#include "Platform/Logging/FLLoggerFactory.h"

#include <map>
#include <mutex>

#include "Platform/Logging/FLLogFile.h"

namespace flplatform {
namespace {

struct FactoryState {
    std::mutex mutex;
    std::map<std::string, std::string> pathOfFacility;
    std::map<std::string, std::weak_ptr<FLLogFile>> fileOfPath;
    std::map<std::string, std::weak_ptr<FLLogger>> loggerOfFacility;
    FLLogLevelValueBlock levelValueBlock;
};

FactoryState& State() {
    static FactoryState* state = new FactoryState;  // never destroyed: loggers may write during exit
    return *state;
}

}  // namespace

std::shared_ptr<FLLogger> FLLoggerFactory::createASLLoggerWithROVovaduzLevel(int levelIndex,
                                                                             const std::string& facility,
                                                                             const std::string& processType) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    std::shared_ptr<FLLogFile> file;
    const auto path = state.pathOfFacility.find(facility);
    if (path != state.pathOfFacility.end() && !path->second.empty()) {
        std::weak_ptr<FLLogFile>& known = state.fileOfPath[path->second];
        file = known.lock();
        if (!file) {
            file = std::make_shared<FLLogFile>(path->second);
            known = file;
        }
    }
    auto logger =
        std::make_shared<FLLogger>(levelIndex, facility, processType, std::move(file), state.levelValueBlock);
    state.loggerOfFacility[facility] = logger;
    return logger;
}

void FLLoggerFactory::setLogFilePathForFacility(const std::string& facility, const std::string& path) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    state.pathOfFacility[facility] = path;
}

std::string FLLoggerFactory::logFilePathForFacility(const std::string& facility) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    const auto path = state.pathOfFacility.find(facility);
    return path == state.pathOfFacility.end() ? std::string() : path->second;
}

void FLLoggerFactory::setLogLevelValueBlock(FLLogLevelValueBlock block) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    state.levelValueBlock = std::move(block);
}

std::shared_ptr<FLLogger> FLLoggerFactory::loggerForFacility(const std::string& facility) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    const auto logger = state.loggerOfFacility.find(facility);
    return logger == state.loggerOfFacility.end() ? nullptr : logger->second.lock();
}

void FLLoggerFactory::resetForTests() {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    state.pathOfFacility.clear();
    state.fileOfPath.clear();
    state.loggerOfFacility.clear();
    state.levelValueBlock = nullptr;
}

}  // namespace flplatform
