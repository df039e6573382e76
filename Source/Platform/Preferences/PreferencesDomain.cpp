#include "Platform/Preferences/PreferencesDomain.h"

#include <unistd.h>

#include <algorithm>
#include <boost/format.hpp>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/Folders.h"
#include "Platform/Preferences/FileLock.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/PrivateFiles.h"

namespace flplatform {
namespace {

namespace Values = PreferenceValues;
using Segments = std::vector<std::string>;

constexpr size_t kMaxApplicationIdLength = 200;

std::wstring Wide(const std::string& utf8) { return flstd::Utf8ToWide(utf8); }

const Json::Value* FindMember(const Json::Value& object, const std::string& name) {
    if (!object.isObject()) return nullptr;
    return object.find(name.data(), name.data() + name.size());
}

const Json::Value* FindPath(const Json::Value& root, const Segments& segments) {
    const Json::Value* node = &root;
    for (const auto& segment : segments) {
        if (!Values::IsGroup(*node)) return nullptr;
        node = FindMember(*node, segment);
        if (node == nullptr) return nullptr;
    }
    return node;
}

// Applies one change to the tree. False, with the reason, when the tree does not admit it; the tree is then
// unchanged.
bool ApplyChange(Json::Value& root, const Segments& segments, const std::optional<Json::Value>& value,
                 std::wstring& reason) {
    // Check the whole path first, so a refused change leaves nothing behind.
    const Json::Value* node = &root;
    size_t existingDepth = 0;
    for (; existingDepth + 1 < segments.size(); ++existingDepth) {
        const Json::Value* child = FindMember(*node, segments[existingDepth]);
        if (child == nullptr) break;
        if (!Values::IsGroup(*child)) {
            if (!value) return true;  // nothing can be stored below a leaf: nothing to remove
            reason = L"'" +
                     Wide(Values::JoinKey(Segments(segments.begin(), segments.begin() + existingDepth + 1))) +
                     L"' holds a value, not a group";
            return false;
        }
        node = child;
    }
    const bool pathExists = existingDepth + 1 == segments.size();
    if (!value) {
        if (!pathExists) return true;
        // Remove the member, then every group on the way that this left empty.
        std::vector<Json::Value*> chain{&root};
        for (size_t i = 0; i + 1 < segments.size(); ++i) chain.push_back(&(*chain.back())[segments[i]]);
        if (!chain.back()->removeMember(segments.back(), nullptr)) return true;
        for (size_t i = chain.size() - 1; i > 0; --i) {
            if (!chain[i]->empty()) break;
            chain[i - 1]->removeMember(segments[i - 1]);
        }
        return true;
    }
    if (pathExists) {
        const Json::Value* existing = FindMember(*node, segments.back());
        if (existing != nullptr && Values::IsGroup(*existing) && !existing->empty() &&
            !Values::IsGroup(*value)) {
            reason = L"'" + Wide(Values::JoinKey(segments)) + L"' is a group that holds values";
            return false;
        }
    }
    Json::Value* target = &root;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        Json::Value& child = (*target)[segments[i]];
        if (child.isNull()) child = Json::Value(Json::objectValue);
        target = &child;
    }
    (*target)[segments.back()] = *value;
    return true;
}

void CollectLeaves(const Json::Value& group, Segments& prefix, std::vector<std::string>& out) {
    for (const auto& name : group.getMemberNames()) {
        const Json::Value& child = group[name];
        prefix.push_back(name);
        if (Values::IsGroup(child)) {
            CollectLeaves(child, prefix, out);
        } else {
            out.push_back(Values::JoinKey(prefix));
        }
        prefix.pop_back();
    }
}

std::mutex g_hookMutex;
PreferencesDomain::ReplaceStepHook g_replaceStepHook;  // guarded by g_hookMutex

// False when a test stops the write after this step.
bool ContinueAfter(PreferencesDomain::ReplaceStep step) {
    PreferencesDomain::ReplaceStepHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_replaceStepHook;
    }
    return !hook || hook(step);
}

std::string FilePathIn(const std::string& directory, const std::string& applicationId) {
    std::string folder = directory;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return (folder == "/" ? folder : folder + "/") + applicationId + ".json";
}

}  // namespace

PreferencesDomain::PreferencesDomain(std::string directory, std::string applicationId,
                                     std::optional<uid_t> trustedOwner)
    : m_directory(std::move(directory)),
      m_applicationId(std::move(applicationId)),
      m_filePath(FilePathIn(m_directory, m_applicationId)),
      m_trustedOwner(trustedOwner) {
    if (!IsValidApplicationId(m_applicationId)) {
        throw flstd::CException("PreferencesDomain: invalid application id '" + m_applicationId + "'");
    }
    if (m_directory.empty()) throw flstd::CException("PreferencesDomain: no folder for the domain");
}

PreferencesDomain::~PreferencesDomain() = default;

bool PreferencesDomain::IsValidApplicationId(const std::string& applicationId) {
    if (applicationId.empty() || applicationId.size() > kMaxApplicationIdLength) return false;
    if (applicationId.front() == '.') return false;
    return std::all_of(applicationId.begin(), applicationId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

bool PreferencesDomain::ParseFileContent(const std::string& text, Json::Value& root, std::string& error) {
    error.clear();
    root = Json::Value(Json::objectValue);
    Json::Value parsed;
    if (!JsonHelper::ReadFromString(text, parsed, &error)) {
        if (error.empty()) error = "not valid JSON";
        return false;
    }
    // An empty error with false: valid JSON that is not a domain.
    if (!Values::IsGroup(parsed)) return false;
    root = std::move(parsed);
    return true;
}

PreferencesDomain::FileContent PreferencesDomain::ReadFileLocked() {
    FileReadOptions options;
    options.maxSize = MaxFileSize;
    options.trustedOwner = m_trustedOwner;
    // The values of a file that fails the owner checks are still the domain's; only trust depends on them.
    options.readUntrusted = true;
    options.followSymbolicLink = true;
    FileReadResult read = FileReader::Read(m_filePath, options);
    if (read.status != FileStatus::Failed) m_readErrorLogged = false;  // a read got through
    const std::wstring path = Wide(m_filePath);
    FileContent content;
    const auto corrupt = [&content](const boost::wformat& line) {
        FL_LOG_FORMAT(LogLevelError, line);
        content.outcome = ReadOutcome::Corrupt;
        content.trustProblem = "the file is not a preference domain";
        return content;
    };
    switch (read.status) {
        case FileStatus::Ok:
            break;
        case FileStatus::Missing:
            content.outcome = ReadOutcome::Read;
            content.trustProblem = "no file";
            return content;
        case FileStatus::TooLarge:
            return corrupt(boost::wformat(L"PreferencesDomain: %1% is larger than %2% bytes, read as empty") %
                           path % MaxFileSize);
        case FileStatus::Failed:
            if (!m_readErrorLogged) {
                m_readErrorLogged = true;
                FL_LOG_FORMAT(
                    LogLevelError,
                    boost::wformat(L"PreferencesDomain: %1% cannot be read (%2%); it is not written "
                                   L"until a read succeeds") %
                        path % Wide(read.Result().Describe()));
            }
            content.outcome = ReadOutcome::Failed;
            return content;
        default:  // not a regular file, a loop of links
            return corrupt(boost::wformat(L"PreferencesDomain: %1% cannot be read (%2%), read as empty") %
                           path % Wide(read.Result().Describe()));
    }
    Json::Value root;
    std::string error;
    if (!ParseFileContent(read.content, root, error)) {
        if (error.empty()) {
            return corrupt(
                boost::wformat(L"PreferencesDomain: %1% holds no preference domain, read as empty") % path);
        }
        return corrupt(boost::wformat(L"PreferencesDomain: %1% is malformed (%2%), read as empty") % path %
                       Wide(error));
    }
    content.outcome = ReadOutcome::Read;
    content.root = std::move(root);
    if (!m_trustedOwner) {
        content.trustProblem = "no trusted owner";
    } else if (read.trust != FileStatus::Ok) {
        content.trustProblem = DescribeFileStatus(read.trust);
    }
    return content;
}

void PreferencesDomain::AcceptReadLocked(FileContent&& content) {
    m_cache = std::move(content.root);
    m_trustProblem = std::move(content.trustProblem);
    m_loaded = true;
    m_readFailed = false;
}

void PreferencesDomain::LoadLocked() {
    if (m_loaded || m_readFailed) return;
    FileContent content = ReadFileLocked();
    if (content.outcome == ReadOutcome::Failed) {
        // Nothing is known about the file: this process's changes over an empty domain.
        m_readFailed = true;
        m_cache = Json::Value(Json::objectValue);
        return;
    }
    AcceptReadLocked(std::move(content));
}

std::optional<Json::Value> PreferencesDomain::CopyValue(const std::string& key) {
    const auto segments = Values::SplitKey(key);
    if (!segments) return std::nullopt;
    std::lock_guard lock(m_mutex);
    LoadLocked();
    const Json::Value* value = FindPath(m_cache, *segments);
    if (value == nullptr) return std::nullopt;
    return *value;
}

bool PreferencesDomain::SetValue(const std::string& key, const std::optional<Json::Value>& value) {
    const auto segments = Values::SplitKey(key);
    if (!segments) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::SetValue: invalid key '%1%' for %2%") % Wide(key) %
                          Wide(m_filePath));
        return false;
    }
    if (value && !Values::IsStorable(*value)) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"PreferencesDomain::SetValue: the value for '%1%' cannot be stored in %2%") %
                Wide(key) % Wide(m_filePath));
        return false;
    }
    std::lock_guard lock(m_mutex);
    LoadLocked();
    std::wstring reason;
    if (!ApplyChange(m_cache, *segments, value, reason)) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::SetValue: refused to set '%1%' in %2%: %3%") %
                          Wide(key) % Wide(m_filePath) % reason);
        return false;
    }
    m_pending.emplace_back(*segments, value);
    return true;
}

std::vector<std::string> PreferencesDomain::CopyKeyList() {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    return m_cache.getMemberNames();  // jsoncpp keeps members in name order
}

std::vector<std::string> PreferencesDomain::CopyLeafKeyList() {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    std::vector<std::string> keys;
    Segments prefix;
    CollectLeaves(m_cache, prefix, keys);
    std::sort(keys.begin(), keys.end());
    return keys;
}

Json::Value PreferencesDomain::CopyDomain() {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    return m_cache;
}

bool PreferencesDomain::HasPendingChanges() const {
    std::lock_guard lock(m_mutex);
    return !m_pending.empty();
}

bool PreferencesDomain::IsLoaded() {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    return m_loaded;
}

bool PreferencesDomain::IsTrusted() {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    return m_loaded && m_trustedOwner && m_trustProblem.empty();
}

std::string PreferencesDomain::GetTrustProblem() {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    if (!m_trustedOwner) return "no trusted owner";
    if (!m_loaded) return "the file cannot be read";
    return m_trustProblem;
}

void PreferencesDomain::SetReplaceStepHookForTests(ReplaceStepHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_replaceStepHook = std::move(hook);
}

bool PreferencesDomain::ReplaceCorruptFileLocked(const std::string& text) {
    const std::wstring path = Wide(m_filePath);
    const auto replacement = AtomicFileWriter::WriteTemporary(m_filePath, text, 0600);
    if (!replacement.result.IsOk()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::Synchronize: cannot write %1% (%2%)") % path %
                          Wide(replacement.result.Describe()));
        return false;
    }
    if (!ContinueAfter(ReplaceStep::ReplacementWritten)) return false;
    if (PrivateFiles::Exists(m_filePath)) {
        const std::string aside = PrivateFiles::KeepAside(m_filePath, ".corrupt");
        if (aside.empty()) {
            AtomicFileWriter::Discard(replacement.path);
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"PreferencesDomain::Synchronize: cannot move the unreadable %1% aside, "
                               L"changes not written") %
                    path);
            return false;
        }
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::Synchronize: kept the unreadable %1% as %2%") %
                          path % Wide(aside));
        if (!ContinueAfter(ReplaceStep::CorruptKeptAside)) return false;
    }
    const FileResult committed = AtomicFileWriter::Commit(replacement.path, m_filePath);
    if (!committed.IsOk()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::Synchronize: cannot write %1% (%2%)") % path %
                          Wide(committed.Describe()));
        return false;
    }
    return true;
}

bool PreferencesDomain::Synchronize() {
    std::lock_guard lock(m_mutex);
    const std::wstring path = Wide(m_filePath);
    if (m_pending.empty()) {
        // Files are only ever replaced by rename, so an unlocked read sees one whole version.
        FileContent content = ReadFileLocked();
        if (content.outcome == ReadOutcome::Failed) {
            if (!m_loaded) m_readFailed = true;
            return false;
        }
        AcceptReadLocked(std::move(content));
        return true;
    }
    const FileResult folder = Folders::EnsurePrivate(m_directory, ::geteuid());
    if (!folder.IsOk()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::Synchronize: the folder of %1% is not used: %2%") %
                          path % Wide(folder.Describe()));
        return false;
    }
    FileLock fileLock(m_filePath + ".lock");
    if (!fileLock.IsLocked()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"PreferencesDomain::Synchronize: cannot lock %1%") % path);
        return false;
    }
    FileContent content = ReadFileLocked();
    if (content.outcome == ReadOutcome::Failed) {
        // Nothing is known about the file, so nothing may replace it; the changes wait in memory.
        if (!m_loaded) m_readFailed = true;
        return false;
    }
    const bool corrupt = content.outcome == ReadOutcome::Corrupt;
    Json::Value merged = std::move(content.root);
    for (const auto& [segments, value] : m_pending) {
        std::wstring reason;
        if (!ApplyChange(merged, segments, value, reason)) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"PreferencesDomain::Synchronize: dropped the change of '%1%' in %2%: %3%") %
                    Wide(Values::JoinKey(segments)) % path % reason);
        }
    }
    const std::string text = JsonHelper::WriteToString(merged);
    if (text.size() > MaxFileSize) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"PreferencesDomain::Synchronize: %1% would exceed %2% bytes, changes not "
                           L"written") %
                path % MaxFileSize);
        return false;
    }
    if (corrupt) {
        if (!ReplaceCorruptFileLocked(text)) return false;
    } else {
        const FileResult written = AtomicFileWriter::Write(m_filePath, text, 0600);
        if (!written.IsOk()) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"PreferencesDomain::Synchronize: cannot write %1% (%2%)") % path %
                              Wide(written.Describe()));
            return false;
        }
    }
    m_cache = std::move(merged);
    m_loaded = true;
    m_readFailed = false;
    m_pending.clear();
    // This process wrote the file in a folder it checked: trusted when it is the trusted owner.
    if (!m_trustedOwner) {
        m_trustProblem = "no trusted owner";
    } else if (::geteuid() != *m_trustedOwner) {
        m_trustProblem = DescribeFileStatus(FileStatus::WrongOwner);
    } else {
        m_trustProblem.clear();
    }
    return true;
}

}  // namespace flplatform
