#include "Core/Settings/Storage/StorageKeyFile.h"

#include <unistd.h>

#include <boost/format.hpp>
#include <exception>

#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/Folders.h"
#include "Platform/Preferences/PrivateFiles.h"

namespace flsettings {
namespace {

namespace Files = flplatform::PrivateFiles;

constexpr size_t kKeyBytes = StorageKeyFile::KeyTextLength / 2;
// Room for the key text and a line end an administrator's editor may add.
constexpr size_t kMaxKeyFileSize = 256;

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The key text of the file's content, or std::nullopt when it holds none: exactly 64 lower-case hex
// characters, optionally followed by one line end.
std::optional<std::wstring> ParseKeyText(std::string content) {
    if (!content.empty() && content.back() == '\n') content.pop_back();
    if (!content.empty() && content.back() == '\r') content.pop_back();
    if (content.size() != StorageKeyFile::KeyTextLength) return std::nullopt;
    for (const char c : content) {
        if (!IsLowerHex(c)) return std::nullopt;
    }
    return std::wstring(content.begin(), content.end());
}

std::string ToLowerHex(const uint8_t* bytes, size_t length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

std::string FilePathIn(const std::string& directory) {
    if (directory.empty()) return {};
    return directory.back() == '/' ? directory + StorageKeyFile::FileName
                                   : directory + "/" + StorageKeyFile::FileName;
}

}  // namespace

StorageKeyFile::StorageKeyFile(std::string directory)
    : m_directory(std::move(directory)), m_path(FilePathIn(m_directory)) {}

std::optional<std::wstring> StorageKeyFile::ReadKeyText() {
    std::lock_guard lock(m_mutex);
    if (m_keyText) return m_keyText;
    return ReadLocked(true);
}

std::optional<std::wstring> StorageKeyFile::ReadLocked(bool logMissing) {
    const std::wstring path = flstd::Utf8ToWide(m_path);
    if (m_path.empty()) {
        FL_LOG(LogLevelError, L"StorageKeyFile: no folder for the key file");
        return std::nullopt;
    }
    // The key decides who can read the encrypted values, so only a key that this process's user alone can
    // have written is used: a regular file of the user, in a folder of the user, neither writable by group
    // or others.
    flplatform::FileReadOptions options;
    options.maxSize = kMaxKeyFileSize;
    options.trustedOwner = ::geteuid();
    flplatform::FileReadResult read = flplatform::FileReader::Read(m_path, options);
    if (read.status == flplatform::FileStatus::Missing) {
        if (logMissing) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"StorageKeyFile: the key file %1% is missing") % path);
        }
        return std::nullopt;
    }
    if (read.status == flplatform::FileStatus::Ok) {
        if (auto keyText = ParseKeyText(std::move(read.content))) {
            m_keyText = std::move(keyText);
            return m_keyText;
        }
    }
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"StorageKeyFile: the key file %1% holds no usable key (%2%); encrypted values "
                       L"cannot be read or written") %
            path %
            flstd::Utf8ToWide(read.status == flplatform::FileStatus::Ok ? std::string("not a key")
                                                                        : read.Result().Describe()));
    return std::nullopt;
}

std::optional<std::wstring> StorageKeyFile::GetOrCreateKeyText() {
    std::lock_guard lock(m_mutex);
    if (m_keyText) return m_keyText;
    if (m_path.empty()) return ReadLocked(true);
    if (Files::Exists(m_path)) return ReadLocked(true);

    const std::wstring path = flstd::Utf8ToWide(m_path);
    const flplatform::FileResult folder = flplatform::Folders::EnsurePrivate(m_directory, ::geteuid());
    if (!folder.IsOk()) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"StorageKeyFile: the folder of the key file %1% is not used: %2%") %
                          path % flstd::Utf8ToWide(folder.Describe()));
        return std::nullopt;
    }
    std::string keyText;
    try {
        const flstd::ByteArrayWrapper bytes = flencrypt::RandomSource::GenerateBytes(kKeyBytes);
        keyText = ToLowerHex(bytes.GetData(), static_cast<size_t>(bytes.GetLength()));
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"StorageKeyFile: no random key", exception);
        return std::nullopt;
    }
    switch (Files::CreateFileExclusively(m_path, keyText)) {
        case Files::CreateResult::Created:
            m_keyText = std::wstring(keyText.begin(), keyText.end());
            return m_keyText;
        case Files::CreateResult::Exists:
            // Another process made it first: its key is the one.
            return ReadLocked(true);
        case Files::CreateResult::Failed:
            break;
    }
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"StorageKeyFile: cannot create the key file %1%") % path);
    return std::nullopt;
}

}  // namespace flsettings
