#include "Core/Helper/Logging/Logging.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "Core/Helper/Branding/BrandTable.h"
#include "Core/Helper/Logging/LogFormatting.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/Logging/FLLogFileGenerator.h"
#include "Platform/Logging/FLLogMessage.h"
#include "Platform/Logging/FLLoggerFactory.h"
#include "Platform/System/Paths.h"

using flplatform::FLLogger;
using flplatform::FLLoggerFactory;
using flplatform::FLLogMessage;

namespace {

constexpr int kLevelOfIndex[] = {0, 50, 70, 100, 200, 300};
constexpr int kInitialLevelIndex = 3;  // Info
constexpr size_t kVerboseExportLimit = 40000;

struct Loggers {
    std::shared_ptr<FLLogger> main;
    std::shared_ptr<FLLogger> incomingConnections;
    std::shared_ptr<FLLogger> outgoingConnections;
    std::shared_ptr<FLLogger> fileTransfer;
    std::shared_ptr<FLLogger> clipboard;
    std::shared_ptr<FLLogger> cloudStorage;
    std::shared_ptr<FLLogger> fileBox;
    std::shared_ptr<FLLogger> sendFile;
};

// The loggers live for the whole process (only tests drop them), so the holder is never destroyed: threads
// that log while the process exits still find them.
std::atomic<std::shared_ptr<const Loggers>>& LoggersHolder() {
    static auto* holder = new std::atomic<std::shared_ptr<const Loggers>>();
    return *holder;
}

std::shared_ptr<const Loggers> CurrentLoggers() { return LoggersHolder().load(std::memory_order_acquire); }

std::mutex& InitMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::string Utf8(const std::wstring& text) { return flstd::WideToUtf8(text); }

// Appends a file name to a directory as a path component; an empty directory leaves the bare name.
std::string AppendPathComponent(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

void LogToMainLogger(int level, const std::wstring& text, bool messageOnly) {
    const auto loggers = CurrentLoggers();
    if (!loggers) return;
    FLLogMessage message;
    message.setMessage(Utf8(text));
    message.setLogLevel(LogLevelToLoggerIndex(level));
    message.setMessageOnly(messageOnly);
    loggers->main->logMessage(message);
}

void LogToLogger(int level, const std::wstring& text, std::shared_ptr<FLLogger> Loggers::*which) {
    const auto loggers = CurrentLoggers();
    if (!loggers) return;
    const auto& logger = (*loggers).*which;
    logger->changeLogState(true);
    FLLogMessage message;
    message.setMessage(Utf8(text));
    message.setLogLevel(LogLevelToLoggerIndex(level));
    logger->logMessage(message);
}

std::wstring FromUtf8(const char* text) {
    return text ? flstd::Utf8ToWideChecked(text, true) : std::wstring();
}

std::wstring ErrorCodeText(const std::wstring& prefix, const std::string& message, int value) {
    return prefix + L" errorcode: " + flstd::Utf8ToWideChecked(message, true) + L"(" +
           std::to_wstring(value) + L")";
}

}  // namespace

int GetLogLevel() {
    const auto loggers = CurrentLoggers();
    return loggers ? LoggerIndexToLogLevel(loggers->main->logLevel()) : 0;
}

void SetLogLevel(int level) {
    if (const auto loggers = CurrentLoggers()) loggers->main->changeLogLevel(LogLevelToLoggerIndex(level));
}

void SetLogState(bool on) {
    if (const auto loggers = CurrentLoggers()) loggers->main->changeLogState(on);
}

std::wstring LogLevelName(int level) {
    if (level >= 400) return L"Critical";
    if (level >= 300) return L"Error";
    if (level >= 200) return L"Warning";
    if (level >= 100) return L"Info";
    if (level >= 70) return L"Verbose";
    if (level >= 50) return L"Debug";
    if (level >= 0) return L"LogAll";
    return L"Logging deactivated";
}

std::wstring LogLevelMarker(int level) {
    switch (level) {
        case 50:
            return L"++ ";
        case 70:
            return L"+  ";
        case 200:
            return L"!  ";
        case 300:
            return L"!! ";
        case 400:
            return L"!!!";
        default:
            return L"   ";
    }
}

int LogLevelToLoggerIndex(int level) {
    for (int index = 0; index < static_cast<int>(std::size(kLevelOfIndex)); ++index) {
        if (kLevelOfIndex[index] == level) return index;
    }
    return 6;
}

int LoggerIndexToLogLevel(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kLevelOfIndex)) ? kLevelOfIndex[index] : 400;
}

std::string LogLevelMarkerForIndex(int index) { return Utf8(LogLevelMarker(LoggerIndexToLogLevel(index))); }

std::wstring DescribeLogLevel(int level) {
    return LogLevelName(level) + L" (" + std::to_wstring(level) + L")";
}

void LogText(const std::wstring& text, int level) { LogToMainLogger(level, text, false); }

void LogTextForCategory(int level, const LogCategory& /*category*/, const std::wstring& text) {
    LogText(text, level);
}

void LogFormat(const boost::wformat& format, int level) { LogText(RenderLogFormat(format), level); }

void LogFormatForCategory(int level, const LogCategory& category, const boost::wformat& format) {
    LogTextForCategory(level, category, RenderLogFormat(format));
}

void LogNarrowFormat(const boost::format& format, int level) {
    LogText(flstd::Utf8ToWideChecked(RenderLogFormat(format), false), level);
}

void LogException(const wchar_t* prefix, const std::exception& exception) {
    LogText(std::wstring(prefix ? prefix : L"") + L" exception: " + FromUtf8(exception.what()),
            LogLevelError);
}

void LogExceptionFormat(const boost::wformat& format, const std::exception& exception) {
    LogException(RenderLogFormat(format).c_str(), exception);
}

void LogErrorCode(const std::wstring& prefix, const boost::system::error_code& error) {
    LogText(ErrorCodeText(prefix, error.message(), error.value()), LogLevelError);
}

void LogErrorCode(const std::wstring& prefix, const std::error_code& error) {
    LogText(ErrorCodeText(prefix, error.message(), error.value()), LogLevelError);
}

void LogErrorCodeFormat(const boost::wformat& format, const boost::system::error_code& error) {
    LogErrorCode(RenderLogFormat(format), error);
}

void LogErrorCodeFormat(const boost::wformat& format, const std::error_code& error) {
    LogErrorCode(RenderLogFormat(format), error);
}

void LogIncomingConnection(const std::wstring& text) { LogToLogger(0, text, &Loggers::incomingConnections); }

void LogOutgoingConnection(const std::wstring& text) { LogToLogger(0, text, &Loggers::outgoingConnections); }

void LogFileTransfer(int level, const std::wstring& text) {
    LogToLogger(level, text, &Loggers::fileTransfer);
}

void LogClipboard(int level, const std::wstring& text) { LogToLogger(level, text, &Loggers::clipboard); }

void LogCloudStorage(int level, const std::wstring& text) {
    LogToLogger(level, text, &Loggers::cloudStorage);
}

void LogFileBox(int level, const std::wstring& text) { LogToLogger(level, text, &Loggers::fileBox); }

void LogSendFile(int level, const std::wstring& text) { LogToLogger(level, text, &Loggers::sendFile); }

void InitLoggers(const std::wstring& processName) {
    std::lock_guard lock(InitMutex());
    if (CurrentLoggers()) return;

    const flbranding::BrandTable& brand = flbranding::GetBrandTable();
    // The loggers write into the log directory as it is now; without one (no user-database entry) they
    // write nothing rather than into the working directory.
    const std::string directory = Utf8(GetLogDirectory());
    const auto name = [&](const std::wstring& facility, const std::wstring& fileName) {
        FLLoggerFactory::setLogFilePathForFacility(
            Utf8(facility), directory.empty() ? "" : AppendPathComponent(directory, Utf8(fileName)));
    };
    name(brand.logAslFacility, brand.logFilename);
    name(brand.logIncomingConnectionsAslFacility, brand.logIncomingConnectionsFilename);
    name(brand.logOutgoingConnectionsAslFacility, brand.logOutgoingConnectionsFilename);
    name(brand.logFileTransferAslFacility, brand.logFileTransferFilename);
    name(brand.logClipboardAslFacility, brand.logClipboardFilename);
    name(brand.logCloudStorageAslFacility, brand.logCloudStorageFilename);
    name(brand.logFileBoxAslFacility, brand.logFileBoxFilename);
    name(brand.logSendFileAslFacility, brand.logSendFileFilename);
    FLLoggerFactory::setLogLevelValueBlock(&LogLevelMarkerForIndex);

    const std::string process = Utf8(processName);
    const auto create = [](const std::wstring& facility, const std::string& processType) {
        return FLLoggerFactory::createASLLoggerWithROVovaduzLevel(kInitialLevelIndex, Utf8(facility),
                                                                  processType);
    };
    auto loggers = std::make_shared<Loggers>();
    loggers->main = create(brand.logAslFacility, process);
    loggers->incomingConnections = create(brand.logIncomingConnectionsAslFacility, "");
    loggers->outgoingConnections = create(brand.logOutgoingConnectionsAslFacility, "");
    loggers->fileTransfer = create(brand.logFileTransferAslFacility, process);
    loggers->clipboard = create(brand.logClipboardAslFacility, process);
    loggers->cloudStorage = create(brand.logCloudStorageAslFacility, process);
    loggers->fileBox = create(brand.logFileBoxAslFacility, process);
    loggers->sendFile = create(brand.logSendFileAslFacility, process);
    LoggersHolder().store(std::move(loggers), std::memory_order_release);
}

std::wstring ExportLogFiles(bool limitVerbose) {
    const flbranding::BrandTable& brand = flbranding::GetBrandTable();
    const std::string directory = ROVovaduz::sharedInstance().logDirectory();
    const std::string mainPath = AppendPathComponent(directory, Utf8(brand.logFilename));
    // Without a log directory there is nowhere to write: the bare name would land in the working directory.
    if (directory.empty()) return flstd::Utf8ToWide(mainPath);

    const auto path = [&](const std::wstring& fileName) {
        return AppendPathComponent(directory, Utf8(fileName));
    };
    flplatform::FLLogFileGenerator generator(&LogLevelMarkerForIndex, Utf8(brand.logAslFacility),
                                             Utf8(brand.logIncomingConnectionsAslFacility),
                                             Utf8(brand.logOutgoingConnectionsAslFacility));
    const auto loggers = CurrentLoggers();
    if (limitVerbose && loggers && loggers->main->logLevel() == LogLevelToLoggerIndex(LogLevelVerbose)) {
        generator.generateLogFileAtURL(mainPath, kVerboseExportLimit);
    } else {
        generator.generateLogFileAtURL(mainPath);
    }
    generator.generateIncomingConnectionLogFileAtURL(path(brand.logIncomingConnectionsFilename));
    generator.generateOutgoingConnectionLogFileAtURL(path(brand.logOutgoingConnectionsFilename));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logFileTransferFilename),
                                                  Utf8(brand.logFileTransferAslFacility));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logClipboardFilename),
                                                  Utf8(brand.logClipboardAslFacility));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logCloudStorageFilename),
                                                  Utf8(brand.logCloudStorageAslFacility));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logFileBoxFilename),
                                                  Utf8(brand.logFileBoxAslFacility));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logSendFileFilename),
                                                  Utf8(brand.logSendFileAslFacility));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logRMMonitoringFilename),
                                                  Utf8(brand.logRMMonitoringAslFacility));
    generator.generateDataTransceiverLogFileAtURL(path(brand.logRMAntiMalwareFilename),
                                                  Utf8(brand.logRMAntiMalwareAslFacility));
    return flstd::Utf8ToWide(mainPath);
}

std::wstring GenerateLogFiles() { return ExportLogFiles(false); }

std::wstring GetLogDirectory() {
    const auto home = flplatform::Paths::HomeDirectoryOfUser(flplatform::getProcessOwnerUID());
    if (!home || home->empty()) return {};
    // A home whose name is not valid UTF-8 cannot be named in wide text; it counts as no directory.
    std::wstring directory = flstd::Utf8ToWideChecked(*home, false);
    if (directory.empty()) return {};
    while (!directory.empty() && directory.back() == L'/') directory.pop_back();
    directory += flversion::IsGathraEdition() ? L"/Library/Logs/Gathra/" : L"/Library/Logs/Ferrolink/";
    return directory;
}

void FlushLoggers() {
    const auto loggers = CurrentLoggers();
    if (!loggers) return;
    for (const auto which : {&Loggers::main, &Loggers::incomingConnections, &Loggers::outgoingConnections,
                             &Loggers::fileTransfer, &Loggers::clipboard, &Loggers::cloudStorage,
                             &Loggers::fileBox, &Loggers::sendFile}) {
        ((*loggers).*which)->flush();
    }
}

void ResetLoggersForTests() {
    std::lock_guard lock(InitMutex());
    LoggersHolder().store(nullptr, std::memory_order_release);
    FLLoggerFactory::resetForTests();
}
