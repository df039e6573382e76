#include "Core/Helper/StreamData/ReadDataFromFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void ReadDataFromFile(IStreamData& data, const std::wstring& path) {
    constexpr std::size_t kChunkSize = 10000;
    const std::string utf8Path = flstd::WideToUtf8(path);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(utf8Path.c_str(), "rb"));
    if (!file) {
        throw flstd::CException(L"ReadDataFromFile(): failed to open '" + path + L"' with error " +
                                std::to_wstring(errno));
    }
    char chunk[kChunkSize];
    for (;;) {
        const std::size_t count = std::fread(chunk, 1, kChunkSize, file.get());
        if (count > 0) data.Push(chunk, count, false);
        if (count < kChunkSize) break;
    }
    // A failed read (a directory, an I/O error) must not pass for the whole file.
    if (std::ferror(file.get())) {
        throw flstd::CException(L"ReadDataFromFile(): failed to read '" + path + L"' with error " +
                                std::to_wstring(errno));
    }
    if (data.IsEmpty()) throw flstd::CException("ReadDataFromFile(): empty file");
}

}  // namespace flhelper
