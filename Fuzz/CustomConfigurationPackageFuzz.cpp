// Custom-configuration packages from the download service: only the fixed file names, strict base64 and
// bounded sizes get through; what does must pack again into a package that reads back the same files.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationPackage.h"
#include "FuzzInput.h"

using flcustomizable::CustomConfigurationFiles;
using flcustomizable::CustomConfigurationPackage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const std::string body = input.TakeRestAsString();
    std::map<std::string, std::string> files;
    std::string reason;
    if (!CustomConfigurationPackage::Parse(body, files, reason)) {
        FL_FUZZ_CHECK(files.empty());
        FL_FUZZ_CHECK(!reason.empty());
        return 0;
    }
    FL_FUZZ_CHECK(files.count(std::string(CustomConfigurationFiles::JsonFileName)) == 1);
    FL_FUZZ_CHECK(files.count(std::string(CustomConfigurationFiles::SignatureFileName)) == 1);
    uint64_t total = 0;
    Json::Value again(Json::objectValue);
    for (const auto& [name, bytes] : files) {
        FL_FUZZ_CHECK(CustomConfigurationFiles::IsAllowedFileName(name));
        FL_FUZZ_CHECK(bytes.size() <= CustomConfigurationFiles::MaxFileSize);
        total += bytes.size();
        again[name] = flstd::WideToUtf8(
            flstd::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
    FL_FUZZ_CHECK(total <= CustomConfigurationFiles::MaxTotalSize);
    std::map<std::string, std::string> reread;
    FL_FUZZ_CHECK(CustomConfigurationPackage::Parse(JsonHelper::WriteToString(again), reread, reason));
    FL_FUZZ_CHECK(reread == files);
    return 0;
}
