#include "Core/InterProcess/Secrets/IpcSecrets.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/Folders.h"
#include "Platform/Files/NoReplaceRename.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/System/Paths.h"

namespace flinterprocessbase {
namespace {

constexpr const char* FileName = "IpcSecrets";

struct ProcessState {
    std::mutex mutex;
    std::optional<IpcSecrets::Values> taken;
    std::optional<IpcSecrets::Values> injected;
    std::string path;
};

ProcessState& State() {
    static ProcessState state;
    return state;
}

IpcSecrets::Values FromBytes(std::string_view bytes) {
    IpcSecrets::Values values;
    std::copy_n(bytes.begin(), IpcSecrets::SecretLength, values.answer.begin());
    std::copy_n(bytes.begin() + IpcSecrets::SecretLength, IpcSecrets::SecretLength, values.check.begin());
    return values;
}

std::string RandomBytes() {
    std::string bytes(IpcSecrets::FileLength, '\0');
    flencrypt::RandomSource::FillBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

IpcSecrets::Values RandomValues() { return FromBytes(RandomBytes()); }

void LogRefused(const std::string& path, const std::string& cause) {
    FL_LOG(LogLevelCritical,
           L"IpcSecrets: " + flstd::Utf8ToWide(path) + L" refused (" + flstd::Utf8ToWide(cause) + L")");
}

void LogNotCreated(const std::string& path, const std::string& cause) {
    FL_LOG(LogLevelCritical, L"IpcSecrets: " + flstd::Utf8ToWide(path) + L" could not be created (" +
                                 flstd::Utf8ToWide(cause) + L")");
}

std::string Octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

// The file's values, or the reason it is refused. Nothing when there is no file.
struct ReadOutcome {
    bool missing = false;
    std::optional<IpcSecrets::Values> values;
    std::string refusal;
};

ReadOutcome ReadFile(const std::string& path, uid_t owner) {
    flplatform::FileReadOptions options;
    options.maxSize = IpcSecrets::FileLength;
    options.trustedOwner = owner;
    options.readUntrusted = true;  // read so the refusal can name the owner and mode; the content is not used
    const flplatform::FileReadResult read = flplatform::FileReader::Read(path, options);
    ReadOutcome outcome;
    if (read.status == flplatform::FileStatus::Missing) {
        outcome.missing = true;
    } else if (read.status != flplatform::FileStatus::Ok) {
        outcome.refusal = read.Result().Describe();
    } else if (read.trust == flplatform::FileStatus::WrongOwner) {
        outcome.refusal = "owned by uid " + std::to_string(read.owner);
    } else if (read.trust != flplatform::FileStatus::Ok) {
        outcome.refusal = flplatform::DescribeFileStatus(read.trust);
    } else if ((read.mode & 077) != 0) {
        outcome.refusal = "mode " + Octal(read.mode) + ", open to group or others";
    } else if (read.content.size() != IpcSecrets::FileLength) {
        outcome.refusal = std::to_string(read.content.size()) + " bytes, " +
                          std::to_string(IpcSecrets::FileLength) + " expected";
    } else {
        outcome.values = FromBytes(read.content);
    }
    return outcome;
}

}  // namespace

IpcSecrets::Values IpcSecrets::Get() {
    ProcessState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.injected) return *state.injected;
    if (!state.taken) {
        const std::string path = state.path.empty() ? DefaultPath() : state.path;
        if (path.empty()) {
            FL_LOG(LogLevelCritical,
                   L"IpcSecrets: the process owner has no application-support folder (random secrets)");
            state.taken = RandomValues();
        } else {
            state.taken = LoadOrCreate(path);
        }
    }
    return *state.taken;
}

std::string IpcSecrets::DefaultPath() {
    const std::string support = flplatform::Paths::ApplicationSupportDirectory();
    if (support.empty()) return {};
    const std::string product = flplatform::Folders::NameIn(flbranding::FLBranding::applicationSupportPath());
    return support + "/" + product + "/" + FileName;
}

IpcSecrets::Values IpcSecrets::LoadOrCreate(const std::string& path) {
    const uid_t owner = flplatform::getProcessOwnerUID();
    const std::string folder = flplatform::Folders::FolderOf(path);
    const flplatform::FileResult folderResult = flplatform::Folders::EnsurePrivate(folder, owner);
    if (!folderResult.IsOk()) {
        LogRefused(folder, folderResult.Describe());
        return RandomValues();
    }
    // Two rounds: a creation lost to another process is followed by reading the winner's file.
    for (int round = 0; round < 2; ++round) {
        ReadOutcome read = ReadFile(path, owner);
        if (read.values) return *read.values;
        if (!read.missing) {
            LogRefused(path, read.refusal);
            return RandomValues();
        }
        const std::string bytes = RandomBytes();
        const flplatform::AtomicFileWriter::Temporary temporary =
            flplatform::AtomicFileWriter::WriteTemporary(path, bytes, 0600);
        if (!temporary.result.IsOk()) {
            LogNotCreated(path, temporary.result.Describe());
            return FromBytes(bytes);
        }
        const flplatform::NoReplaceRename::Result moved =
            flplatform::NoReplaceRename::Move(temporary.path, path);
        if (moved.outcome == flplatform::NoReplaceRename::Outcome::Renamed) return FromBytes(bytes);
        flplatform::AtomicFileWriter::Discard(temporary.path);
        if (moved.outcome == flplatform::NoReplaceRename::Outcome::Failed) {
            LogNotCreated(path,
                          flplatform::FileResult{flplatform::FileStatus::Failed, moved.error}.Describe());
            return FromBytes(bytes);
        }
    }
    // The winner's file vanished again between our rename and our read: not a state to build on.
    LogNotCreated(path, "it changed while it was created");
    return RandomValues();
}

void IpcSecrets::SetForTests(std::optional<Values> values) {
    ProcessState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.injected = values;
}

void IpcSecrets::SetPathForTests(const std::string& path) {
    ProcessState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.path = path;
    state.taken.reset();
}

void IpcSecrets::ResetForTests() {
    ProcessState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.taken.reset();
    state.injected.reset();
    state.path.clear();
}

}  // namespace flinterprocessbase
