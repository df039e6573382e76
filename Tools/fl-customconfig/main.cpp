// fl-customconfig: makes and checks signed custom-configuration folders.
//
//   fl-customconfig genkey <private key file> <public key file>
//       writes a new 2048-bit RSA key pair, each as base64 of the packed key; the public text is what the
//       key-material entry "CustomConfigurationSigningKey" holds.
//   fl-customconfig sign <folder> <private key file>
//       lists the SHA-256 of every optional file present under "files" in CustomConfiguration.json,
//       rewrites it compactly and writes its signature to CustomConfiguration.json.sig.
//   fl-customconfig verify <folder> <public key file> [module ...]
//       checks the folder as the client does (module "Briskel" unless given) and prints "revision <N>" or
//       "refused: <reason>".
//   fl-customconfig answer <ID> <revision> current|revoked <expires> <private key file>
//       prints the signed revision answer the download service hands out for the ID: the revision, whether
//       it is revoked, and until when (seconds since 1970 UTC) the client may act on it.
// Exit status 0 on success, 1 when the folder is refused or an operation fails, 2 on wrong usage.

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"

namespace {

namespace fs = std::filesystem;
using flcustomizable::CustomConfigurationFiles;
using flcustomizable::CustomConfigurationVerifier;

int Usage() {
    std::cerr
        << "usage: fl-customconfig genkey <private key file> <public key file>\n"
           "       fl-customconfig sign <folder> <private key file>\n"
           "       fl-customconfig verify <folder> <public key file> [module ...]\n"
           "       fl-customconfig answer <ID> <revision> current|revoked <expires> <private key file>\n";
    return 2;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}

std::shared_ptr<flencrypt::CryptoKeyRSA> ReadKey(const fs::path& path) {
    std::string text;
    if (!CustomConfigurationVerifier::ReadRegularFile(path, CustomConfigurationFiles::MaxFileSize, text)) {
        throw std::runtime_error("cannot read key file " + path.string());
    }
    const std::vector<uint8_t> packed = flstd::Base64Decode(text);
    return std::make_shared<flencrypt::CryptoKeyRSA>(flstd::ByteArrayWrapper(packed.data(), packed.size()));
}

int GenerateKey(const fs::path& privatePath, const fs::path& publicPath) {
    flencrypt::RandomSource random;
    const flencrypt::CryptoKeyRSA key(false, random, 2048);
    if (!WriteText(privatePath, flstd::WideToUtf8(flstd::Base64Encode(key.ExportKey())) + "\n")) return 1;
    fs::permissions(privatePath, fs::perms::owner_read | fs::perms::owner_write);
    return WriteText(publicPath, flstd::WideToUtf8(flstd::Base64Encode(key.ExportPublicKey())) + "\n") ? 0
                                                                                                       : 1;
}

int Sign(const fs::path& folder, const fs::path& keyPath) {
    const auto key = ReadKey(keyPath);
    const fs::path jsonPath = folder / CustomConfigurationFiles::JsonFileName;
    std::string text;
    Json::Value root;
    std::string error;
    if (!CustomConfigurationVerifier::ReadRegularFile(jsonPath, CustomConfigurationFiles::MaxFileSize,
                                                      text) ||
        !JsonHelper::ReadFromString(text, root, &error) || !root.isObject()) {
        std::cerr << "cannot read " << jsonPath << " " << error << "\n";
        return 1;
    }
    Json::Value files(Json::objectValue);
    for (const std::string_view name : CustomConfigurationFiles::OptionalFiles) {
        std::string bytes;
        const fs::path path = folder / name;
        if (!fs::exists(fs::symlink_status(path))) continue;
        if (!CustomConfigurationVerifier::ReadRegularFile(path, CustomConfigurationFiles::MaxFileSize,
                                                          bytes)) {
            std::cerr << "cannot read " << path << "\n";
            return 1;
        }
        files[std::string(name)] = CustomConfigurationVerifier::Sha256Hex(bytes);
    }
    root["files"] = files;
    const std::string json = JsonHelper::WriteToString(root);
    flencrypt::SignatureRSA_SHA2_512 signer(key);
    flencrypt::RandomSource random;
    const flstd::ByteArrayWrapper signature = signer.Sign(
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(json.data()), json.size()), random);
    if (!WriteText(jsonPath, json) || !WriteText(folder / CustomConfigurationFiles::SignatureFileName,
                                                 flstd::WideToUtf8(flstd::Base64Encode(signature)))) {
        std::cerr << "cannot write the signed files\n";
        return 1;
    }
    return 0;
}

int Verify(const fs::path& folder, const fs::path& keyPath, std::vector<std::wstring> modules) {
    if (modules.empty()) modules.push_back(L"Briskel");
    const auto check = CustomConfigurationVerifier::Check(folder, modules, ReadKey(keyPath));
    if (!check.accepted) {
        std::cout << "refused: " << check.reason << "\n";
        return 1;
    }
    std::cout << "revision " << check.revision << "\n";
    return 0;
}

// A whole decimal number of the type, or nullopt.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int Answer(const std::vector<std::string>& args) {
    const std::optional<int32_t> revision = ParseNumber<int32_t>(args[2]);
    const std::optional<int64_t> expires = ParseNumber<int64_t>(args[4]);
    if (!flcustomizable::IsValidCustomConfigurationId(args[1]) || !revision || *revision < 0 || !expires ||
        (args[3] != "current" && args[3] != "revoked")) {
        return Usage();
    }
    const flcustomizable::CustomConfigurationRevisionInfo info{args[1], *revision, args[3] == "revoked",
                                                               *expires};
    flencrypt::RandomSource random;
    std::cout << flcustomizable::CustomConfigurationRevisionAnswer::Sign(info, ReadKey(args[5]), random)
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "genkey") return GenerateKey(args[1], args[2]);
        if (args.size() == 3 && args[0] == "sign") return Sign(args[1], args[2]);
        if (args.size() >= 3 && args[0] == "verify") {
            std::vector<std::wstring> modules;
            for (size_t i = 3; i < args.size(); ++i) modules.push_back(flstd::Utf8ToWide(args[i]));
            return Verify(args[1], args[2], modules);
        }
        if (args.size() == 6 && args[0] == "answer") return Answer(args);
    } catch (const std::exception& exception) {
        std::cerr << "fl-customconfig: " << exception.what() << "\n";
        return 1;
    }
    return Usage();
}
