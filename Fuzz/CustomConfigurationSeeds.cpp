#include "CustomConfigurationSeeds.h"

#include <json/value.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"
#include "CustomConfigurationFuzzKey.h"
#include "DeterministicRandom.h"

namespace flfuzz {
namespace {

using Bytes = std::string;

void Write(const std::filesystem::path& root, const std::string& target, const std::string& what,
           const Bytes& bytes) {
    const std::filesystem::path folder = root / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed-" + what), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Base64(const std::string& bytes) {
    return flstd::WideToUtf8(
        flstd::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sign(const std::string& bytes) {
    flencrypt::SignatureRSA_SHA2_512 signer(CustomConfigurationFuzzKey());
    const DeterministicRandom random(7);
    const flstd::ByteArrayWrapper signature = signer.Sign(
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), random);
    return std::string(reinterpret_cast<const char*>(signature.GetData()), signature.GetLength());
}

// A configuration's JSON, listing the logo when there is one.
std::string ConfigJson(int revision, const std::string& logo) {
    Json::Value root(Json::objectValue);
    root["id"] = "AB12";
    root["module"] = "Briskel";
    root["revision"] = revision;
    root["appearance"]["title"] = "Title";
    if (!logo.empty())
        root["files"]["logo.png"] = flcustomizable::CustomConfigurationVerifier::Sha256Hex(logo);
    return JsonHelper::WriteToString(root);
}

std::string Package(const std::map<std::string, std::string>& files) {
    Json::Value root(Json::objectValue);
    for (const auto& [name, bytes] : files) root[name] = Base64(bytes);
    return JsonHelper::WriteToString(root);
}

// One file of a verifier input: name index, 16-bit length (little-endian), bytes.
std::string VerifierFile(uint8_t name, const std::string& bytes) {
    std::string entry;
    entry += static_cast<char>(name);
    entry += static_cast<char>(bytes.size() & 0xff);
    entry += static_cast<char>((bytes.size() >> 8) & 0xff);
    return entry + bytes;
}

std::string Head(uint8_t first, uint8_t second) {
    return std::string{static_cast<char>(first), static_cast<char>(second)};
}

}  // namespace

void WriteCustomConfigurationSeeds(const std::filesystem::path& root) {
    const std::string logo = "\x89PNG\r\n\x1a\n";
    const std::string json = ConfigJson(3, "");
    const std::string jsonWithLogo = ConfigJson(3, logo);
    const std::string signature = Base64(Sign(json));

    Write(root, "custom_configuration_package", "signed",
          Package({{"CustomConfiguration.json", json}, {"CustomConfiguration.json.sig", signature}}));
    Write(root, "custom_configuration_package", "with-logo",
          Package({{"CustomConfiguration.json", jsonWithLogo},
                   {"CustomConfiguration.json.sig", Base64(Sign(jsonWithLogo))},
                   {"logo.png", logo}}));
    Write(root, "custom_configuration_package", "path-name", R"({"../x": "eA=="})");
    Write(root, "custom_configuration_package", "not-base64",
          R"({"CustomConfiguration.json": "%%%", "CustomConfiguration.json.sig": "eA=="})");

    using flcustomizable::CustomConfigurationRevisionAnswer;
    using flcustomizable::CustomConfigurationRevisionInfo;
    const int64_t now = kCustomConfigurationFuzzNow;
    const auto signedAnswer = [](const CustomConfigurationRevisionInfo& info) {
        const std::string answer = info.ToJson();
        return CustomConfigurationRevisionAnswer::Envelope(answer, Sign(answer));
    };
    const std::string exactNow = Head(0, 128);
    Write(root, "signed_revision_answer", "current", exactNow + signedAnswer({"AB12", 4, false, now + 3600}));
    Write(root, "signed_revision_answer", "revoked", exactNow + signedAnswer({"AB12", 4, true, now}));
    Write(root, "signed_revision_answer", "expired", exactNow + signedAnswer({"AB12", 4, false, now - 1}));
    Write(root, "signed_revision_answer", "other-id", exactNow + signedAnswer({"CD34", 4, false, now + 1}));
    Write(root, "signed_revision_answer", "unsigned",
          exactNow + R"({"answer": ")" +
              Base64(CustomConfigurationRevisionInfo{"AB12", 4, false, now}.ToJson()) + R"("})");
    Write(root, "signed_revision_answer", "sign-here-record",
          Head(1, 128) + CustomConfigurationRevisionInfo{"AB12", 4, false, now}.ToJson());
    Write(root, "signed_revision_answer", "sign-here-text-revision",
          Head(1, 128) + R"({"id":"AB12","revision":"4","revoked":false,"expires":1767225600})");

    Write(root, "custom_configuration_verifier", "sign-here",
          std::string(1, '\x03') + VerifierFile(0, jsonWithLogo) + VerifierFile(2, logo));
    Write(root, "custom_configuration_verifier", "signed",
          std::string(1, '\x01') + VerifierFile(0, json) + VerifierFile(1, signature));
    Write(root, "custom_configuration_verifier", "unchecked",
          std::string(1, '\x00') + VerifierFile(0, jsonWithLogo) + VerifierFile(2, logo));
    Write(root, "custom_configuration_verifier", "unlisted-file",
          std::string(1, '\x00') + VerifierFile(0, json) + VerifierFile(4, "Terms."));

    Write(root, "custom_configuration_state", "records", "AB12:5:0\nAB12:3:1\nCD34:-2:1\n");
    Write(root, "custom_configuration_state", "skipped", "AB12:05:0\n../x:1:1\nAB12:5\nEF56:7:1");

    Write(root, "revocation_setting", "utf8", std::string(1, '\0') + "AB12:3;CD34:7;bad/id:9;XY:notanumber");
    std::string raw(1, '\1');
    for (const char c : std::string("AB12:3;CD34:-2")) raw += std::string{c, '\0', '\0', '\0'};
    Write(root, "revocation_setting", "raw", raw);
}

}  // namespace flfuzz
