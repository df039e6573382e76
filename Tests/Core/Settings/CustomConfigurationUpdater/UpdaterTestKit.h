#pragma once

#include <json/value.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A CoreRuntime test with a signing key configured as the custom configurations' key, the revocation list
// cleared, and helpers that make signed configuration folders and packages.
class UpdaterTestKit : public CoreRuntime {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // {"id": id, "module": "Briskel", "revision": revision, "appearance": {"title": ...}}.
    static Json::Value Config(int revision, const std::string& id = "AB12");
    // The signed files of a configuration (JSON, signature and the given optional files, each listed).
    static std::map<std::string, std::string> SignedFiles(
        Json::Value root, const std::map<std::string, std::string>& extra = {});
    static void WriteFolder(const std::filesystem::path& folder,
                            const std::map<std::string, std::string>& files);
    // The package envelope of the files (one base64 member per file).
    static std::string Package(const std::map<std::string, std::string>& files);
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes);
    // Name to bytes of every entry of a folder (a sub-folder's bytes are "<folder>").
    static std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

    static std::shared_ptr<flencrypt::CryptoKeyRSA> s_key;
};

}  // namespace fltest
