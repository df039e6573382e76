#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/Settings/Shared/GenerateAndStoreLegacyKeys.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::CEncryption;
using flsettings::SettingValue;

constexpr const wchar_t* PK = L"PK";
constexpr const wchar_t* SK = L"SK";

std::string TupleBytes(const flstd::ByteArrayTuple& tuple) {
    const auto bytes = flstd::CopyByteArrayTupleToVector(tuple);
    return std::string(bytes.begin(), bytes.end());
}

// A stand-in exporter: writes `size` bytes of `fill` per key, cutting them at the capacity the way the
// real export does; a size of 0 fails as an invalid key does.
struct FakeExporter {
    uint32_t encryptionKeySize = 0;
    uint32_t signatureKeySize = 0;
    std::vector<uint32_t> capacities;

    bool operator()(uint32_t whichKey, uint8_t* buffer, uint32_t& length) {
        capacities.push_back(length);
        const bool signature = whichKey == CEncryption::kSignatureKey;
        const uint32_t size = signature ? signatureKeySize : encryptionKeySize;
        if (size == 0) {
            length = 0;
            return false;
        }
        const uint32_t written = std::min(size, length);
        std::memset(buffer, signature ? 'S' : 'E', written);
        const bool complete = written < length;
        length = written;
        return complete;
    }
};

class GenerateAndStoreLegacyKeysTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        CEncryption::ResetOwnKeysForTests();
        noKeysChecksum = CEncryption::GetPublicKeyChecksum();
    }
    void TearDown() override {
        CEncryption::ResetOwnKeysForTests();
        fltest::CoreRuntime::TearDown();
    }

    // The settings facade with the two key settings registered as the settings objects register them:
    // byte arrays kept encrypted (unless told otherwise).
    static std::unique_ptr<flhelper::Settings> NewSettings(bool encrypted = true) {
        auto settings =
            std::make_unique<flhelper::Settings>(L"TestSettings", 0, flhelper::Settings::ConverterList{});
        const flsettings::PropertyFlags flags = flsettings::PropertyFlag::KindByteArray |
                                                (encrypted ? flsettings::PropertyFlag::StoredEncrypted : 0);
        settings->RegisterProperty(PK, SettingValue(flstd::ByteArrayTuple{}), flags);
        settings->RegisterProperty(SK, SettingValue(flstd::ByteArrayTuple{}), flags);
        return settings;
    }

    std::vector<std::pair<std::string, std::string>> FilesBelowHome() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            files.emplace_back(entry.path().string(), content.str());
        }
        return files;
    }

    // What the checksum answers while the machine has no keys (the blob headers count).
    uint32_t noKeysChecksum = 0;

    static void ExpectNotStored(const flhelper::Settings& settings) {
        EXPECT_EQ(settings.GetByteArray(PK).first, 0u);
        EXPECT_EQ(settings.GetByteArray(SK).first, 0u);
    }
};

TEST_F(GenerateAndStoreLegacyKeysTest, StoredKeysAreTheGeneratedPairAndNeverInClear) {
    const auto settings = NewSettings();
    ASSERT_TRUE(flshared::GenerateAndStoreLegacyKeys(*settings));
    const uint32_t checksum = CEncryption::GetPublicKeyChecksum();
    ASSERT_NE(checksum, noKeysChecksum);

    const std::string pk = TupleBytes(settings->GetByteArray(PK));
    const std::string sk = TupleBytes(settings->GetByteArray(SK));
    ASSERT_GT(pk.size(), 500u);
    ASSERT_GT(sk.size(), 500u);
    EXPECT_NE(pk, sk);

    // A start-up load takes them back as the machine's keys: the same pair as generated.
    CEncryption::ResetOwnKeysForTests();
    ASSERT_EQ(CEncryption::GetPublicKeyChecksum(), noKeysChecksum);
    EXPECT_TRUE(CEncryption::SetPrivateKeys(
        reinterpret_cast<const uint8_t*>(pk.data()), static_cast<uint32_t>(pk.size()),
        reinterpret_cast<const uint8_t*>(sk.data()), static_cast<uint32_t>(sk.size())));
    EXPECT_EQ(CEncryption::GetPublicKeyChecksum(), checksum);

    // Written to the preference file, but neither key in clear, raw or Base64-encoded. A 64-byte piece
    // from inside each key stands for it (the leading DER header bytes are alike in every key).
    bool written = false;
    for (const auto& [path, content] : FilesBelowHome()) {
        SCOPED_TRACE(path);
        for (const std::string& key : {pk, sk}) {
            EXPECT_EQ(content.find(key.substr(100, 64)), std::string::npos);
            const std::string encoded = flstd::WideToUtf8(
                flstd::Base64Encode(reinterpret_cast<const uint8_t*>(key.data()), key.size()));
            EXPECT_EQ(content.find(encoded.substr(200, 64)), std::string::npos);
        }
        // Both under the storage's encrypted-value marker.
        written = written || (content.find("\"PK\":{\"$enc\"") != std::string::npos &&
                              content.find("\"SK\":{\"$enc\"") != std::string::npos);
    }
    EXPECT_TRUE(written);
}

TEST_F(GenerateAndStoreLegacyKeysTest, KeysThatWouldBeKeptInClearAreNeitherMadeNorWritten) {
    const auto settings = NewSettings(/*encrypted=*/false);
    fltest::LogCapture log;
    EXPECT_FALSE(flshared::GenerateAndStoreLegacyKeys(*settings));
    ExpectNotStored(*settings);
    EXPECT_EQ(CEncryption::GetPublicKeyChecksum(), noKeysChecksum);  // nothing generated either
    EXPECT_TRUE(log.Contains(LogLevelError, L"GenerateAndStoreLegacyKeys: PK and SK are not registered"))
        << log.Text();

    // Also when the settings object does not know the keys at all.
    auto bare = std::make_unique<flhelper::Settings>(L"TestSettings", 0, flhelper::Settings::ConverterList{});
    EXPECT_FALSE(flshared::GenerateAndStoreLegacyKeys(*bare));
    EXPECT_FALSE(bare->IsRegistered(PK));
}

TEST_F(GenerateAndStoreLegacyKeysTest, ExportBufferGrowsUntilTheWholeKeyFits) {
    const auto settings = NewSettings();
    FakeExporter exporter{1500, 5000, {}};
    ASSERT_TRUE(flshared::GenerateAndStoreLegacyKeys(*settings, std::ref(exporter)));
    EXPECT_EQ(TupleBytes(settings->GetByteArray(PK)), std::string(1500, 'E'));
    EXPECT_EQ(TupleBytes(settings->GetByteArray(SK)), std::string(5000, 'S'));
    // Tried with 1024, then twice the room each time.
    EXPECT_EQ(exporter.capacities, (std::vector<uint32_t>{1024, 2048, 1024, 2048, 4096, 8192}));
}

TEST_F(GenerateAndStoreLegacyKeysTest, AnyFailedExportWritesNeitherKey) {
    struct Case {
        const char* name;
        uint32_t encryptionKeySize;
        uint32_t signatureKeySize;
    };
    const Case cases[] = {
        {"encryption key fails", 0, 600},
        {"signature key fails", 600, 0},
        {"signature key beyond the limit", 600, flshared::MaxLegacyPrivateKeySize + 1},
        {"signature key exactly the limit", 600, flshared::MaxLegacyPrivateKeySize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = NewSettings();
        fltest::LogCapture log;
        FakeExporter exporter{c.encryptionKeySize, c.signatureKeySize, {}};
        EXPECT_FALSE(flshared::GenerateAndStoreLegacyKeys(*settings, std::ref(exporter)));
        ExpectNotStored(*settings);
        EXPECT_TRUE(
            log.Contains(LogLevelError, L"GenerateAndStoreLegacyKeys: exporting a private key failed"))
            << log.Text();
        EXPECT_LE(*std::max_element(exporter.capacities.begin(), exporter.capacities.end()),
                  flshared::MaxLegacyPrivateKeySize);
    }
}

}  // namespace
