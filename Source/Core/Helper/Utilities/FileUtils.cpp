#include "Core/Helper/Utilities/FileUtils.h"

#include <boost/format.hpp>
#include <cstdint>
#include <exception>
#include <fstream>
#include <system_error>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace FileUtils {
namespace {

std::wstring PathText(const std::filesystem::path& path) { return flstd::Utf8ToWide(path.native()); }

void LogReadError(const std::filesystem::path& path, std::uintmax_t size) {
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"FileUtils::ReadFileToString(): Error reading file %1%, size is %2%.") %
                      PathText(path) % size);
}

}  // namespace

bool ReadFileToString(const std::filesystem::path& path, std::string& content) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        FL_LOG_FORMAT(
            LogLevelInfo,
            boost::wformat(L"FileUtils::ReadFileToString(): File %1% does not exist.") % PathText(path));
        return false;
    }

    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"FileUtils::ReadFileToString(): Could not read size of file %1%") %
                          PathText(path));
        return false;
    }

    try {
        content.resize(static_cast<size_t>(size));
        std::ifstream file(path, std::ios::in | std::ios::binary);
        if (!file.is_open()) {
            LogReadError(path, size);
            return false;
        }
        file.seekg(0, std::ios::beg);
        file.read(content.data(), static_cast<std::streamsize>(size));
        // A short read would leave the string padded with zero bytes that the file does not hold.
        if (static_cast<std::uintmax_t>(file.gcount()) != size) {
            LogReadError(path, size);
            return false;
        }
    } catch (const std::exception&) {
        // A size the string cannot hold.
        LogReadError(path, size);
        return false;
    }
    return true;
}

}  // namespace FileUtils
