#include "Core/Settings/CustomConfigurationUpdater/UpdaterTestKit.h"

#include <boost/date_time/posix_time/conversion.hpp>
#include <ctime>
#include <fstream>
#include <iterator>

#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevocationStorage.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdater.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"
#include "Platform/Files/ExchangeRename.h"

namespace fltest {

namespace fs = std::filesystem;
using flcustomizable::CustomConfigurationRevocation;
using flcustomizable::CustomConfigurationVerifier;

std::shared_ptr<flencrypt::CryptoKeyRSA> UpdaterTestKit::s_key;

void UpdaterTestKit::SetUpTestSuite() {
    // One key per suite: making RSA keys is slow.
    flencrypt::RandomSource random;
    s_key = std::make_shared<flencrypt::CryptoKeyRSA>(false, random, 2048);
}

void UpdaterTestKit::TearDownTestSuite() { s_key.reset(); }

void UpdaterTestKit::SetUp() {
    CoreRuntime::SetUp();
    ResetRecord();
    Time().SetWallClock(boost::posix_time::from_time_t(static_cast<std::time_t>(kNow)));
    flcustomizable::ResetCustomConfigurationForTests();
    flencrypt::KeyMaterial::SetEntriesForTests(
        {{CustomConfigurationVerifier::SigningKeyEntryName,
          flstd::WideToUtf8(flstd::Base64Encode(s_key->ExportPublicKey()))}});
}

void UpdaterTestKit::TearDown() {
    flcustomizable::CustomConfigurationUpdaterImplOSX::SetBetweenRenamesForTests({});
    flplatform::ExchangeRename::SetUnsupportedForTests(false);
    CustomConfigurationRevocation::ResetForTests();
    flcustomizable::ResetCustomConfigurationForTests();
    flencrypt::KeyMaterial::ResetForTests();
    CoreRuntime::TearDown();
}

Json::Value UpdaterTestKit::Config(int revision, const std::string& id) {
    Json::Value root(Json::objectValue);
    root["id"] = id;
    root["module"] = "Briskel";
    root["revision"] = revision;
    root["appearance"]["title"] = "Title " + std::to_string(revision);
    return root;
}

std::map<std::string, std::string> UpdaterTestKit::SignedFiles(
    Json::Value root, const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> files = extra;
    for (const auto& [name, bytes] : extra)
        root["files"][name] = CustomConfigurationVerifier::Sha256Hex(bytes);
    const std::string json = JsonHelper::WriteToString(root);
    flencrypt::SignatureRSA_SHA2_512 signer(s_key);
    flencrypt::RandomSource random;
    const flstd::ByteArrayWrapper signature = signer.Sign(
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(json.data()), json.size()), random);
    files["CustomConfiguration.json"] = json;
    files["CustomConfiguration.json.sig"] = flstd::WideToUtf8(flstd::Base64Encode(signature));
    return files;
}

void UpdaterTestKit::WriteFolder(const fs::path& folder, const std::map<std::string, std::string>& files) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) WriteFile(folder / name, bytes);
}

std::string UpdaterTestKit::Package(const std::map<std::string, std::string>& files) {
    Json::Value root(Json::objectValue);
    for (const auto& [name, bytes] : files) {
        root[name] = flstd::WideToUtf8(
            flstd::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
    return JsonHelper::WriteToString(root);
}

std::string UpdaterTestKit::Answer(int revision, bool revoked, const std::string& id, int64_t expires) {
    return flcustomizable::CustomConfigurationRevisionInfo{id, revision, revoked, expires}.ToJson();
}

std::string UpdaterTestKit::SignAnswer(const std::string& answer) {
    flencrypt::SignatureRSA_SHA2_512 signer(s_key);
    flencrypt::RandomSource random;
    const flstd::ByteArrayWrapper signature = signer.Sign(
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(answer.data()), answer.size()), random);
    return flcustomizable::CustomConfigurationRevisionAnswer::Envelope(
        answer, std::string(reinterpret_cast<const char*>(signature.GetData()), signature.GetLength()));
}

void UpdaterTestKit::ResetRecord() {
    CustomConfigurationRevocation::ResetForTests();
    flcustomizable::CustomConfigurationRevocationStorage::Connect(nullptr);
}

void UpdaterTestKit::WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> UpdaterTestKit::Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            entries[name] = "<folder>";
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        entries[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return entries;
}

}  // namespace fltest
