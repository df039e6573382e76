#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"

#include <boost/format.hpp>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/FileReader.h"
#include "Platform/System/Paths.h"

namespace flencrypt {
namespace {

struct State {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string> entries;
    std::optional<std::map<std::string, std::string>> testEntries;
    std::optional<uid_t> requiredOwner = 0;
};

State& GetState() {
    static State* state = new State();  // never destroyed: usable until the process ends
    return *state;
}

std::wstring Wide(const std::string& text) { return flstd::Utf8ToWide(text); }

void LogRefused(const std::string& path, const std::wstring& reason) {
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"KeyMaterial::Load: %1% refused: %2%") % Wide(path) % reason);
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool IsDecimal(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Reads the file when it passes the ownership check (a regular file of the owner, in a folder of the
// owner, neither writable by group or others, no symbolic link); std::nullopt (logged) otherwise.
std::optional<std::string> ReadTrustedFile(const std::string& path, std::optional<uid_t> requiredOwner) {
    flplatform::FileReadOptions options;
    options.maxSize = KeyMaterial::MaxFileSize;
    options.trustedOwner = requiredOwner;
    // Without an owner check a link is as good as the file; with one, only the file itself counts.
    options.followSymbolicLink = !requiredOwner.has_value();
    auto result = flplatform::FileReader::Read(path, options);
    switch (result.status) {
        case flplatform::FileStatus::Ok:
            return std::move(result.content);
        case flplatform::FileStatus::Missing:
            FL_LOG_FORMAT(LogLevelInfo,
                          boost::wformat(L"KeyMaterial::Load: no key material at %1%") % Wide(path));
            return std::nullopt;
        case flplatform::FileStatus::WrongOwner:
            LogRefused(path, (boost::wformat(L"owned by uid %1%, not by uid %2%") % result.owner %
                              requiredOwner.value_or(0))
                                 .str());
            return std::nullopt;
        case flplatform::FileStatus::OpenToOthers:
            LogRefused(path,
                       (boost::wformat(L"writable by group or others (mode %1$o)") % result.mode).str());
            return std::nullopt;
        case flplatform::FileStatus::TooLarge:
            LogRefused(path, L"larger than 1 MiB");
            return std::nullopt;
        default:
            LogRefused(path, Wide(result.Result().Describe()));
            return std::nullopt;
    }
}

// Called with the state's lock held.
void LoadLocked(State& state) {
    if (state.loaded) return;
    state.loaded = true;
    state.entries.clear();
    const std::string path = KeyMaterial::FilePath();
    const auto text = ReadTrustedFile(path, state.requiredOwner);
    if (!text) return;
    std::string error;
    auto entries = KeyMaterial::ParseEntries(*text, error);
    if (!entries) {
        LogRefused(path, Wide(error));
        return;
    }
    state.entries = std::move(*entries);
    FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"KeyMaterial::Load: %1% entries read from %2%") %
                                    state.entries.size() % Wide(path));
}

}  // namespace

std::string KeyMaterial::FilePath() {
    std::string directory = flplatform::Paths::MachineConfigurationDirectory();
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory + FileName;
}

std::optional<std::string> KeyMaterial::GetEntry(const std::string& name) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const std::map<std::string, std::string>* entries = nullptr;
    if (state.testEntries) {
        entries = &*state.testEntries;
    } else {
        LoadLocked(state);
        entries = &state.entries;
    }
    const auto found = entries->find(name);
    if (found == entries->end()) return std::nullopt;
    return found->second;
}

std::string KeyMaterial::StoredDataMasterKeyModulusName(uint32_t variant) {
    return "StoredDataMasterKey" + std::to_string(variant) + ".Modulus";
}

std::string KeyMaterial::StoredDataMasterKeyExponentName(uint32_t variant) {
    return "StoredDataMasterKey" + std::to_string(variant) + ".Exponent";
}

std::optional<RsaPublicKeyText> KeyMaterial::GetStoredDataMasterKey(uint32_t variant) {
    const std::string modulusName = StoredDataMasterKeyModulusName(variant);
    const std::string exponentName = StoredDataMasterKeyExponentName(variant);
    auto modulus = GetEntry(modulusName);
    auto exponent = GetEntry(exponentName);
    if (!modulus || !exponent) return std::nullopt;
    for (const auto& [name, value] :
         {std::pair{&modulusName, &*modulus}, std::pair{&exponentName, &*exponent}}) {
        if (!IsDecimal(*value)) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"KeyMaterial::GetStoredDataMasterKey: %1% is not a decimal number") %
                    Wide(*name));
            return std::nullopt;
        }
    }
    return RsaPublicKeyText{std::move(*modulus), std::move(*exponent)};
}

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a hexadecimal entry that must hold exactly `size` bytes. The value is never logged.
std::optional<std::vector<uint8_t>> GetHexEntry(const std::string& name, size_t size, const wchar_t* caller) {
    const auto text = KeyMaterial::GetEntry(name);
    if (!text) return std::nullopt;
    std::vector<uint8_t> bytes;
    bool valid = text->size() == 2 * size;
    if (valid) {
        bytes.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            const int high = HexDigitValue((*text)[2 * i]);
            const int low = HexDigitValue((*text)[2 * i + 1]);
            if (high < 0 || low < 0) {
                valid = false;
                break;
            }
            bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        }
    }
    if (!valid) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"KeyMaterial::%1%: %2% is not %3% bytes in hexadecimal") % caller %
                          Wide(name) % size);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::string KeyMaterial::LegacyPartnerKeyBlobName(uint32_t index, bool testSet) {
    if (index != LegacyPartnerEncryptionKeyIndex && index != LegacyPartnerSignatureKeyIndex) return {};
    return std::string("LegacyPartnerKey.") + (testSet ? "Test" : "Production") +
           (index == LegacyPartnerSignatureKeyIndex ? ".Signature" : ".Encryption");
}

std::optional<std::vector<uint8_t>> KeyMaterial::GetLegacyPartnerKeyBlob(uint32_t index, bool testSet) {
    const std::string name = LegacyPartnerKeyBlobName(index, testSet);
    if (name.empty()) return std::nullopt;
    return GetHexEntry(name, LegacyPartnerKeyBlobSize, L"GetLegacyPartnerKeyBlob");
}

std::optional<std::vector<uint8_t>> KeyMaterial::GetLegacyStoredDataKey() {
    return GetHexEntry(LegacyStoredDataKeyName, LegacyStoredDataKeySize, L"GetLegacyStoredDataKey");
}

std::optional<std::vector<uint8_t>> KeyMaterial::GetLegacyStoredDataKeySuffix() {
    return GetHexEntry(LegacyStoredDataKeySuffixName, LegacyStoredDataKeySuffixSize,
                       L"GetLegacyStoredDataKeySuffix");
}

std::optional<std::vector<uint8_t>> KeyMaterial::GetLegacyStoredDataIV() {
    return GetHexEntry(LegacyStoredDataIVName, LegacyStoredDataIVSize, L"GetLegacyStoredDataIV");
}

namespace {

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict standard Base64: groups of four characters, "=" padding only at the end.
bool IsStrictBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return false;
    size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Character(text[i])) return false;
    }
    return true;
}

}  // namespace

std::string KeyMaterial::RootCertificateName(bool testSet) {
    return std::string("RootCertificate.") + (testSet ? "Test" : "Production");
}

std::optional<std::vector<uint8_t>> KeyMaterial::GetRootCertificate(bool testSet) {
    const std::string name = RootCertificateName(testSet);
    const auto text = GetEntry(name);
    if (!text) return std::nullopt;
    if (!IsStrictBase64(*text)) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"KeyMaterial::GetRootCertificate: %1% is not Base64 text") % Wide(name));
        return std::nullopt;
    }
    return flstd::Base64Decode(*text);
}

std::optional<std::map<std::string, std::string>> KeyMaterial::ParseEntries(const std::string& text,
                                                                            std::string& error) {
    std::map<std::string, std::string> entries;
    size_t position = 0;
    size_t lineNumber = 0;
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(position, end - position));
        position = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        const size_t equals = line.find('=');
        if (equals == std::string::npos) return fail("no \"=\"");
        const std::string name = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (name.empty()) return fail("empty name");
        for (char c : name) {
            if (!IsNameCharacter(c)) return fail("invalid character in name");
        }
        if (value.empty()) return fail("empty value of " + name);
        for (char c : value) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail("control character in " + name);
        }
        if (!entries.emplace(name, value).second) return fail("duplicate name " + name);
    }
    return entries;
}

void KeyMaterial::SetEntriesForTests(std::map<std::string, std::string> entries) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.testEntries = std::move(entries);
}

void KeyMaterial::SetRequiredOwnerForTests(std::optional<uid_t> owner) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.requiredOwner = owner;
    state.loaded = false;
}

void KeyMaterial::ResetForTests() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.entries.clear();
    state.testEntries.reset();
    state.requiredOwner = 0;
}

}  // namespace flencrypt
