#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using flcustomizable::CreateCustomConfiguration;
using flcustomizable::CustomConfigurationRevocation;
using flcustomizable::CustomConfigurationState;
using flcustomizable::CustomConfigurationVerifier;
using flcustomizable::ICustomConfiguration;

const std::vector<std::wstring> kModules = {L"Briskel"};

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One signing key for the whole suite: generating RSA keys is slow.
class CustomConfigurationTest : public fltest::CoreRuntime {
protected:
    static void SetUpTestSuite() {
        flencrypt::RandomSource random;
        s_key = std::make_shared<flencrypt::CryptoKeyRSA>(false, random, 2048);
    }
    static void TearDownTestSuite() { s_key.reset(); }

    void SetUp() override {
        CoreRuntime::SetUp();
        flcustomizable::ResetCustomConfigurationForTests();
        CustomConfigurationRevocation::ResetForTests();
        const flstd::ByteArrayWrapper publicKey = s_key->ExportPublicKey();
        flencrypt::KeyMaterial::SetEntriesForTests(
            {{CustomConfigurationVerifier::SigningKeyEntryName,
              flstd::WideToUtf8(flstd::Base64Encode(publicKey))},
             {"LegacyStoredData.Key", "000102030405060708090a0b0c0d0e0f"},
             {"LegacyStoredData.KeySuffix", "a0a1a2a3a4a5a6a7a8a9aaab"},
             {"LegacyStoredData.IV", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"}});
        m_root = fs::path(Home()) / "configs";
        fs::create_directories(m_root);
    }
    void TearDown() override {
        flcustomizable::ResetCustomConfigurationForTests();
        CustomConfigurationRevocation::ResetForTests();
        flencrypt::KeyMaterial::ResetForTests();
        CoreRuntime::TearDown();
    }

    static Json::Value Config(int revision, const std::string& module = "Briskel") {
        Json::Value root(Json::objectValue);
        root["id"] = "AB12";
        root["module"] = module;
        root["revision"] = revision;
        root["appearance"]["title"] = "Title " + std::to_string(revision);
        return root;
    }

    // Writes a signed folder holding the JSON and the given optional files, each listed with its hash.
    fs::path WriteSigned(const std::string& name, Json::Value root,
                         const std::map<std::string, std::string>& files = {}) const {
        const fs::path folder = m_root / name;
        fs::create_directories(folder);
        for (const auto& [file, bytes] : files) {
            WriteFile(folder / file, bytes);
            root["files"][file] = CustomConfigurationVerifier::Sha256Hex(bytes);
        }
        const std::string json = JsonHelper::WriteToString(root);
        WriteFile(folder / "CustomConfiguration.json", json);
        flencrypt::SignatureRSA_SHA2_512 signer(s_key);
        flencrypt::RandomSource random;
        const flstd::ByteArrayWrapper signature = signer.Sign(
            flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(json.data()), json.size()), random);
        WriteFile(folder / "CustomConfiguration.json.sig", flstd::WideToUtf8(flstd::Base64Encode(signature)));
        return folder;
    }

    static std::wstring W(const fs::path& path) { return flstd::Utf8ToWide(path.string()); }

    // The protected form of a text: UTF-16LE, encrypted under selector 0 with zero fill, base64.
    static std::string Protect(const std::wstring& text) {
        const flstd::ByteArrayWrapper utf16 = flhelper::SerializeWideStringUtf16(text, false);
        const flstd::ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithoutPadding(
            utf16.GetData(), static_cast<uint32_t>(utf16.GetLength()), 0);
        return flstd::WideToUtf8(flstd::Base64Encode(cipher));
    }

    static std::shared_ptr<flencrypt::CryptoKeyRSA> s_key;
    fs::path m_root;
};

std::shared_ptr<flencrypt::CryptoKeyRSA> CustomConfigurationTest::s_key;

TEST_F(CustomConfigurationTest, PicksTheHighestRevisionAndRefusesTamperedFolders) {
    struct Case {
        const char* name;
        // Builds the candidate folders; answers the folder expected to win, or nullopt for none.
        std::function<std::pair<std::vector<fs::path>, std::optional<fs::path>>()> make;
    };
    const std::vector<Case> cases = {
        {"higher revision wins",
         [&] {
             const fs::path a = WriteSigned("r1a", Config(3));
             const fs::path b = WriteSigned("r1b", Config(5));
             return std::make_pair(std::vector{a, b}, std::optional{b});
         }},
        {"equal revisions keep the first",
         [&] {
             const fs::path a = WriteSigned("r2a", Config(5));
             const fs::path b = WriteSigned("r2b", Config(5));
             return std::make_pair(std::vector{a, b}, std::optional{a});
         }},
        {"other module",
         [&] {
             return std::make_pair(std::vector{WriteSigned("r3", Config(3, "Other"))},
                                   std::optional<fs::path>());
         }},
        {"one JSON byte changed",
         [&] {
             const fs::path a = WriteSigned("r4", Config(3));
             std::string json = ReadFile(a / "CustomConfiguration.json");
             json[json.find("Title") + 1] = 'X';
             WriteFile(a / "CustomConfiguration.json", json);
             return std::make_pair(std::vector{a}, std::optional<fs::path>());
         }},
        {"listed file changed",
         [&] {
             const fs::path a = WriteSigned("r5", Config(3), {{"disclaimer.txt", "Terms apply."}});
             WriteFile(a / "disclaimer.txt", "Terms apply!");
             return std::make_pair(std::vector{a}, std::optional<fs::path>());
         }},
        {"unlisted optional file",
         [&] {
             const fs::path a = WriteSigned("r6", Config(3));
             WriteFile(a / "logo.png", "PNG");
             return std::make_pair(std::vector{a}, std::optional<fs::path>());
         }},
        {"nothing loads",
         [&] {
             return std::make_pair(std::vector{m_root / "missing", m_root / "also-missing"},
                                   std::optional<fs::path>());
         }},
        {"refused folder does not hide a good one",
         [&] {
             const fs::path bad = WriteSigned("r8a", Config(9, "Other"));
             const fs::path good = WriteSigned("r8b", Config(2));
             return std::make_pair(std::vector{bad, good}, std::optional{good});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [folders, expected] = c.make();
        std::vector<std::wstring> paths;
        for (const fs::path& folder : folders) paths.push_back(W(folder));
        const std::shared_ptr<ICustomConfiguration> loaded = CreateCustomConfiguration(paths, kModules);
        if (!expected) {
            EXPECT_EQ(nullptr, loaded);
            continue;
        }
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(W(*expected / "logo.png"), loaded->GetLogoFilePath());
    }
}

TEST_F(CustomConfigurationTest, FolderContentsOutsideTheFixedNamesAreRefused) {
    const std::string disclaimer = "Terms apply.";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"unknown file", [](const fs::path& f) { WriteFile(f / "extra.txt", "x"); }},
        {"sub-folder", [](const fs::path& f) { fs::create_directory(f / "nested"); }},
        {"listed file replaced by a link",
         [&](const fs::path& f) {
             WriteFile(f.parent_path() / "elsewhere.txt", disclaimer);
             fs::remove(f / "disclaimer.txt");
             fs::create_symlink(f.parent_path() / "elsewhere.txt", f / "disclaimer.txt");
         }},
        {"listed file missing", [](const fs::path& f) { fs::remove(f / "disclaimer.txt"); }},
        {"signature missing", [](const fs::path& f) { fs::remove(f / "CustomConfiguration.json.sig"); }},
        {"signature not base64",
         [](const fs::path& f) { WriteFile(f / "CustomConfiguration.json.sig", "*not*"); }},
        {"file over the size limit",
         [](const fs::path& f) { WriteFile(f / "disclaimer.txt", std::string(1024 * 1024 + 1, 'a')); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder =
            WriteSigned("c" + std::to_string(index++), Config(3), {{"disclaimer.txt", disclaimer}});
        ASSERT_NE(nullptr, CreateCustomConfiguration({W(folder)}, kModules));
        c.damage(folder);
        EXPECT_EQ(nullptr, CreateCustomConfiguration({W(folder)}, kModules));
    }
}

TEST_F(CustomConfigurationTest, SignatureIsCheckedAgainstTheConfiguredKeyOnly) {
    const fs::path folder = WriteSigned("a", Config(3));
    ASSERT_NE(nullptr, CreateCustomConfiguration({W(folder)}, kModules));

    // Without a configured key nothing verifies.
    flencrypt::KeyMaterial::SetEntriesForTests({});
    EXPECT_EQ(nullptr, CreateCustomConfiguration({W(folder)}, kModules));

    // Another key does not verify the folder.
    flencrypt::RandomSource random;
    const flencrypt::CryptoKeyRSA other(false, random, 2048);
    flencrypt::KeyMaterial::SetEntriesForTests(
        {{CustomConfigurationVerifier::SigningKeyEntryName,
          flstd::WideToUtf8(flstd::Base64Encode(other.ExportPublicKey()))}});
    EXPECT_EQ(nullptr, CreateCustomConfiguration({W(folder)}, kModules));
}

#ifndef FL_CUSTOM_CONFIGURATION_ALLOW_UNSIGNED
TEST_F(CustomConfigurationTest, ProductionBuildIgnoresTheSkipFlag) {
    const fs::path folder = WriteSigned("a", Config(3));
    fs::remove(folder / "CustomConfiguration.json.sig");
    EXPECT_EQ(nullptr, CreateCustomConfiguration({W(folder)}, kModules, true));
}
#endif

TEST_F(CustomConfigurationTest, RevokedRevisionsNoLongerLoadWherever) {
    const fs::path readOnlyCopy = WriteSigned("library", Config(3));
    const fs::path newer = WriteSigned("support", Config(4));
    CustomConfigurationRevocation::Revoke("AB12", 3);
    EXPECT_EQ(nullptr, CreateCustomConfiguration({W(readOnlyCopy)}, kModules));
    const auto loaded = CreateCustomConfiguration({W(readOnlyCopy), W(newer)}, kModules);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(4, loaded->GetInt(1));

    // A lower revocation does not undo a higher one.
    CustomConfigurationRevocation::Revoke("AB12", 1);
    EXPECT_EQ(std::optional<int32_t>(3), CustomConfigurationRevocation::RevokedRevision("AB12"));
    CustomConfigurationRevocation::Revoke("AB12", 4);
    EXPECT_EQ(nullptr, CreateCustomConfiguration({W(readOnlyCopy), W(newer)}, kModules));
}

TEST_F(CustomConfigurationTest, RevocationsGoThroughTheirStorage) {
    std::optional<CustomConfigurationState> stored = CustomConfigurationState::Parse("AB12:3:1\nCD34:-2:1\n");
    bool readable = true;
    CustomConfigurationState external;
    external.RecordRevoked("GH78", 4);
    CustomConfigurationRevocation::SetStorage({[&]() -> std::optional<CustomConfigurationState> {
                                                   if (!readable) return std::nullopt;
                                                   return stored;
                                               },
                                               [&](const CustomConfigurationState& state) {
                                                   stored = state;
                                                   return true;
                                               },
                                               [&] { return external; }});
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("AB12", 3));
    EXPECT_FALSE(CustomConfigurationRevocation::IsRevoked("AB12", 4));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("CD34", -2));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("GH78", 4));
    EXPECT_FALSE(CustomConfigurationRevocation::RevokedRevision("XY"));

    EXPECT_TRUE(CustomConfigurationRevocation::Revoke("EF56", 7));
    EXPECT_EQ("AB12:3:1\nCD34:-2:1\nEF56:7:1\n", stored->Format());
    EXPECT_FALSE(CustomConfigurationRevocation::Revoke("../x", 7));
    EXPECT_EQ("AB12:3:1\nCD34:-2:1\nEF56:7:1\n", stored->Format());

    // While the storage cannot be read a record holds in this process only, and goes out with the next one.
    readable = false;
    EXPECT_FALSE(CustomConfigurationRevocation::Revoke("IJ90", 1));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("IJ90", 1));
    EXPECT_TRUE(CustomConfigurationRevocation::IsRevoked("AB12", 3));
    readable = true;
    EXPECT_TRUE(CustomConfigurationRevocation::RecordInstalled("AB12", 5));
    EXPECT_EQ("AB12:5:0\nAB12:3:1\nCD34:-2:1\nEF56:7:1\nIJ90:1:1\n", stored->Format());
    // Floors do not keep a configuration from loading; revocations do.
    EXPECT_FALSE(CustomConfigurationRevocation::IsRevoked("AB12", 4));
}

TEST_F(CustomConfigurationTest, ReadsTheLoadedValues) {
    Json::Value root = Config(3);
    root["appearance"]["title"] = "Bright \xc3\xa4";
    root["meeting"]["meetingid"] = "m-1";
    root["meeting"]["meetingpassword"] = Protect(L"open sesame");
    const fs::path folder = WriteSigned("a", root, {{"logo.png", "PNG"}});

    fltest::LogCapture log;
    const auto loaded = CreateCustomConfiguration({W(folder)}, kModules);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(L"Bright \u00e4", loaded->GetString(4));
    EXPECT_EQ(3, loaded->GetInt(1));
    EXPECT_EQ(L"m-1", loaded->GetString(15));
    EXPECT_EQ(L"", loaded->GetString(5));  // declared but absent: the default
    EXPECT_EQ(L"open sesame", loaded->GetEncryptedString(16));
    // The meeting password is public but still never written to the log.
    EXPECT_FALSE(log.Contains(L"open sesame"));
    EXPECT_EQ(0u, log.Count(Protect(L"open sesame")));

    // Unknown IDs and reads of the wrong kind give the defaults.
    EXPECT_EQ(L"", loaded->GetString(99));
    EXPECT_EQ(0, loaded->GetInt(99));
    EXPECT_FALSE(loaded->GetBool(99));
    EXPECT_EQ(0, loaded->GetInt(4));
    EXPECT_EQ(L"", loaded->GetString(1));

    EXPECT_EQ(W(folder / "logo.png"), loaded->GetLogoFilePath());
    EXPECT_EQ(W(folder / "disclaimer.txt"), loaded->GetDisclaimerFilePath());
    EXPECT_EQ(W(folder / "termsOfService.txt"), loaded->GetTermsOfServiceFilePath());
}

TEST_F(CustomConfigurationTest, ProcessWideConfigurationIsCreatedOnce) {
    const fs::path first = WriteSigned("a", Config(3));
    const fs::path second = WriteSigned("b", Config(8));
    const auto one = flcustomizable::GetCustomConfiguration({W(first)}, kModules);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(one, flcustomizable::GetCustomConfiguration({W(second)}, kModules));

    // An empty answer is kept as well: it is not retried with the next caller's paths.
    flcustomizable::ResetCustomConfigurationForTests();
    EXPECT_EQ(nullptr, flcustomizable::GetCustomConfiguration({}, kModules));
    EXPECT_EQ(nullptr, flcustomizable::GetCustomConfiguration({W(second)}, kModules));
}

}  // namespace
