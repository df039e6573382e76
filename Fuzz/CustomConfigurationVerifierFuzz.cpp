// The contents of a custom-configuration folder as the verifier checks them before any value is used. The
// first byte holds flags: bit 0 checks the signature with the fuzz key, bit 1 has the target sign the JSON
// file itself (so the JSON checks behind a valid signature are reached). Then files follow, each a name
// byte (the allowed names, or a name that is not allowed), a 16-bit length and the bytes. What is accepted
// must be a configuration of a valid ID whose listed files are present with their hashes.

#include <json/value.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "CustomConfigurationFuzzKey.h"
#include "DeterministicRandom.h"
#include "FuzzInput.h"

using flcustomizable::CustomConfigurationFiles;
using flcustomizable::CustomConfigurationVerifier;

namespace {

const std::array<std::string, 8> kNames = {
    std::string(CustomConfigurationFiles::JsonFileName),
    std::string(CustomConfigurationFiles::SignatureFileName),
    std::string(CustomConfigurationFiles::LogoFileName),
    std::string(CustomConfigurationFiles::Logo2xFileName),
    std::string(CustomConfigurationFiles::DisclaimerFileName),
    std::string(CustomConfigurationFiles::TermsOfServiceFileName),
    "notes.txt",
    "../logo.png",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint8_t flags = input.TakeByte();
    const bool checkSignature = (flags & 1) != 0;
    const bool signHere = (flags & 2) != 0;
    std::map<std::string, std::string> contents;
    while (!input.IsEmpty()) {
        const std::string& name = kNames[input.TakeByte() % kNames.size()];
        const std::vector<uint8_t> bytes = input.TakeVector(input.TakeU16());
        contents[name] = std::string(bytes.begin(), bytes.end());
    }
    const auto key = flfuzz::CustomConfigurationFuzzKey();
    const std::string jsonName(CustomConfigurationFiles::JsonFileName);
    if (checkSignature && signHere && contents.count(jsonName) != 0) {
        const std::string& json = contents[jsonName];
        flencrypt::SignatureRSA_SHA2_512 signer(key);
        const flfuzz::DeterministicRandom random(size);
        const flstd::ByteArrayWrapper signature = signer.Sign(
            flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(json.data()), json.size()), random);
        contents[std::string(CustomConfigurationFiles::SignatureFileName)] =
            flstd::WideToUtf8(flstd::Base64Encode(signature));
    }

    const std::vector<std::wstring> modules = {L"Briskel"};
    const flcustomizable::CustomConfigurationCheck check =
        CustomConfigurationVerifier::CheckContents(contents, modules, checkSignature ? key : nullptr);
    if (!check.accepted) {
        FL_FUZZ_CHECK(!check.reason.empty());
        return 0;
    }
    FL_FUZZ_CHECK(check.reason.empty());
    FL_FUZZ_CHECK(flcustomizable::IsValidCustomConfigurationId(check.id));
    FL_FUZZ_CHECK(check.root.isObject() && check.root["module"].asString() == "Briskel");
    FL_FUZZ_CHECK(check.root["revision"].isInt() && check.root["revision"].asInt() == check.revision);
    uint64_t total = 0;
    for (const auto& [name, bytes] : contents) {
        FL_FUZZ_CHECK(CustomConfigurationFiles::IsAllowedFileName(name));
        total += bytes.size();
        if (!CustomConfigurationFiles::IsOptionalFileName(name)) continue;
        const Json::Value& listed = check.root["files"][name];
        FL_FUZZ_CHECK(listed.isString());
    }
    FL_FUZZ_CHECK(total <= CustomConfigurationFiles::MaxTotalSize);
    return 0;
}
