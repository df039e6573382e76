#pragma once

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Support/CoreRuntime.h"

namespace fltest {

// A CoreRuntime test with a signing key configured as the custom configurations' key, the revocation record
// cleared and kept in the state file of the test's home, the updater's clock standing at kNow, and helpers
// that make signed configuration folders, packages and revision answers.
class UpdaterTestKit : public CoreRuntime {
protected:
    // 2026-01-01 00:00:00 UTC, in seconds since 1970.
    static constexpr int64_t kNow = 1767225600;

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
    // The JSON of a revision answer; it expires an hour after kNow unless told otherwise.
    static std::string Answer(int revision, bool revoked, const std::string& id = "AB12",
                              int64_t expires = kNow + 3600);
    // The signed envelope of any answer bytes.
    static std::string SignAnswer(const std::string& answer);
    // Forgets the revocation record and connects it to the state file again.
    static void ResetRecord();
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes);
    // Name to bytes of every entry of a folder (a sub-folder's bytes are "<folder>").
    static std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

    static std::shared_ptr<flencrypt::CryptoKeyRSA> s_key;
};

}  // namespace fltest
