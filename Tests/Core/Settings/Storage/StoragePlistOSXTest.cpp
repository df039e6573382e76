#include <gtest/gtest.h>
#include <json/value.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Core/Settings/Storage/FakeStorageEncrypter.h"
#include "Core/Settings/Storage/StorageKeyFile.h"
#include "Core/Settings/Storage/StoragePlistOSX.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flsettings::PropertyFlags;
using flsettings::SettingValue;
using flsettings::StoragePlistOSX;
using flstd::ByteArrayTuple;
namespace Flag = flsettings::PropertyFlag;
namespace fs = std::filesystem;

constexpr char kAppId[] = "com.example.storage";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

Json::Value ParseFile(const std::string& path) {
    Json::Value root;
    EXPECT_TRUE(JsonHelper::ReadFromString(ReadText(path), root)) << ReadText(path);
    return root;
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

ByteArrayTuple Bytes(std::vector<uint8_t> bytes) { return fltest::FakeStorageEncrypter::Tuple(bytes); }

class StoragePlistOSXTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flplatform::Preferences::ResetForTests();
        m_directory = Home() + "/root";
    }
    void TearDown() override {
        flplatform::Preferences::ResetForTests();
        CoreRuntime::TearDown();
    }

    // A storage over its own view of the file, as another process would have.
    std::unique_ptr<StoragePlistOSX> NewStorage(bool withEncrypter = true) {
        auto domain = std::make_shared<flplatform::PreferencesDomain>(m_directory, kAppId);
        std::unique_ptr<flsettings::IStorageEncrypter> encrypter;
        if (withEncrypter) encrypter = std::make_unique<fltest::FakeStorageEncrypter>(m_encrypterState);
        return std::make_unique<StoragePlistOSX>(std::move(encrypter), domain, 2);
    }
    std::string FilePath() const { return m_directory + "/" + kAppId + ".json"; }
    std::string KeyFilePath() const { return m_directory + "/storage.key"; }

    std::string m_directory;
    std::shared_ptr<fltest::FakeStorageEncrypter::State> m_encrypterState =
        std::make_shared<fltest::FakeStorageEncrypter::State>();
};

TEST_F(StoragePlistOSXTest, BackslashNamesAreStoredNestedAndReadBackByANewStorage) {
    auto writer = NewStorage();
    ASSERT_TRUE(writer->WriteValue(L"MultiMedia\\VideoSrc\\Mac", SettingValue(std::wstring(L"FaceTime")),
                                   Flag::KindString));
    EXPECT_EQ(ParseFile(FilePath())["MultiMedia"]["VideoSrc"]["Mac"], Json::Value("FaceTime"));
    EXPECT_EQ(Mode(FilePath()), 0600u);
    EXPECT_EQ(Mode(m_directory), 0700u);

    auto reader = NewStorage();
    EXPECT_EQ(reader->ReadValue(L"MultiMedia\\VideoSrc\\Mac", Flag::KindString),
              SettingValue(std::wstring(L"FaceTime")));
    EXPECT_EQ(reader->ReadString(L"MultiMedia\\VideoSrc\\Mac"), std::wstring(L"FaceTime"));
    EXPECT_EQ(reader->ListKeys(), std::vector<std::wstring>{L"MultiMedia\\VideoSrc\\Mac"});
}

struct RoundTripCase {
    const char* what;
    SettingValue value;
};

std::vector<RoundTripCase> EveryAlternative() {
    return {
        {"int32", SettingValue(int32_t{-7})},
        {"text", SettingValue(std::wstring(L"Gr\u00fc\u00dfe \u2713 \U0001F600"))},
        {"bool", SettingValue(true)},
        {"byte array", SettingValue(Bytes({0, 1, 0x7F, 0xFF}))},
        {"int32 list", SettingValue(std::vector<int32_t>{1, -2, INT32_MAX, INT32_MIN})},
        {"text list", SettingValue(std::vector<std::wstring>{L"a", L"", L"\u00e4"})},
        {"bool list", SettingValue(std::vector<bool>{true, false, true})},
        {"int64", SettingValue(int64_t{-(int64_t{1} << 40)})},
        {"byte array list", SettingValue(std::vector<ByteArrayTuple>{Bytes({1, 2}), Bytes({})})},
        {"int64 list", SettingValue(std::vector<int64_t>{INT64_MIN, 0, INT64_MAX})},
        {"double", SettingValue(0.1)},
        {"empty text", SettingValue(std::wstring())},
        {"empty byte array", SettingValue(Bytes({}))},
        {"empty int32 list", SettingValue(std::vector<int32_t>{})},
    };
}

TEST_F(StoragePlistOSXTest, EveryAlternativeRoundTripsUnderItsKindInClearAndEncrypted) {
    for (const bool encrypted : {false, true}) {
        for (const auto& c : EveryAlternative()) {
            SCOPED_TRACE(std::string(c.what) + (encrypted ? " encrypted" : ""));
            const PropertyFlags flags =
                flsettings::KindFlagsOf(c.value) | (encrypted ? Flag::StoredEncrypted : 0);
            ASSERT_TRUE(NewStorage()->WriteValue(L"Group\\Value", c.value, flags));
            const Json::Value stored = ParseFile(FilePath())["Group"]["Value"];
            EXPECT_EQ(stored.isObject() && stored.isMember("$enc"), encrypted) << stored.toStyledString();
            EXPECT_EQ(NewStorage()->ReadValue(L"Group\\Value", flags), c.value);
        }
    }
}

TEST_F(StoragePlistOSXTest, WithoutKindBitsAValueReadsAsTheKindItWasWrittenWith) {
    const struct {
        const char* json;
        SettingValue expected;
    } cases[] = {
        {"5", SettingValue(int32_t{5})},
        {"3000000000", SettingValue(int64_t{3000000000})},
        {"-1099511627776", SettingValue(int64_t{-1099511627776})},
        {"2.5", SettingValue(2.5)},
        {"true", SettingValue(true)},
        {"\"x\"", SettingValue(std::wstring(L"x"))},
        {"{\"$data\":\"AQI=\"}", SettingValue(Bytes({1, 2}))},
        {"[]", SettingValue(std::vector<std::wstring>{})},
        {"[1,2]", SettingValue(std::vector<int32_t>{1, 2})},
        {"[1,3000000000]", SettingValue(std::vector<int64_t>{1, 3000000000})},
        {"[\"a\"]", SettingValue(std::vector<std::wstring>{L"a"})},
        {"[false]", SettingValue(std::vector<bool>{false})},
        {"[{\"$data\":\"AQ==\"}]", SettingValue(std::vector<ByteArrayTuple>{Bytes({1})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        WriteText(FilePath(), std::string("{\"K\":") + c.json + "}");
        EXPECT_EQ(NewStorage()->ReadValue(L"K", 0), c.expected);
    }
}

TEST_F(StoragePlistOSXTest, TheRegisteredKindDecidesAndAValueOfAnotherKindIsIgnored) {
    const struct {
        const char* json;
        PropertyFlags flags;
        std::optional<SettingValue> expected;
    } cases[] = {
        {"5", Flag::KindInt64, SettingValue(int64_t{5})},
        {"5", Flag::KindInt32, SettingValue(int32_t{5})},
        {"5", Flag::KindDouble, SettingValue(5.0)},
        // Unsigned views of int32 settings keep their bits.
        {"3000000000", Flag::KindInt32, SettingValue(static_cast<int32_t>(3000000000u))},
        {"[1,2]", Flag::KindVector | Flag::KindInt64, SettingValue(std::vector<int64_t>{1, 2})},
        {"[]", Flag::KindVector | Flag::KindBool, SettingValue(std::vector<bool>{})},
        {"1099511627776", Flag::KindInt32, std::nullopt},
        {"5.0", Flag::KindInt32, std::nullopt},
        {"\"5\"", Flag::KindInt32, std::nullopt},
        {"1", Flag::KindBool, std::nullopt},
        {"\"AQI=\"", Flag::KindByteArray, std::nullopt},
        {"[1,\"a\"]", Flag::KindVector | Flag::KindInt32, std::nullopt},
        {"{\"Inner\":1}", Flag::KindInt32, std::nullopt},
        {"[1,\"a\"]", 0, std::nullopt},
        {"null", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " as " + std::to_string(flsettings::ValueIndexOfKind(c.flags)));
        WriteText(FilePath(), std::string("{\"K\":") + c.json + "}");
        fltest::LogCapture log;
        EXPECT_EQ(NewStorage()->ReadValue(L"K", c.flags), c.expected);
        EXPECT_EQ(log.Contains(LogLevelError, L"StoragePlistOSX::ReadValue: the stored "),
                  !c.expected.has_value());
    }
}

TEST_F(StoragePlistOSXTest, AMissingNameReadsAsAbsentWithoutALine) {
    ASSERT_TRUE(NewStorage()->WriteValue(L"Present", SettingValue(true), Flag::KindBool));
    fltest::LogCapture log;
    auto storage = NewStorage();
    EXPECT_FALSE(storage->ReadValue(L"Missing", Flag::KindBool));
    EXPECT_FALSE(storage->ReadBool(L"Present\\Below"));
    EXPECT_FALSE(storage->ReadString(L"Other\\Missing"));
    EXPECT_EQ(storage->ReadBool(L"Present"), true);
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

TEST_F(StoragePlistOSXTest, EncryptedValuesNeverAppearInClearAndUseThePerInstallationKey) {
    const std::wstring secret = L"correct horse battery staple";
    fltest::LogCapture log;
    ASSERT_TRUE(NewStorage()->WriteValue(L"Proxy\\ProxyPasswordAES", SettingValue(secret),
                                         Flag::KindString | Flag::StoredEncrypted));
    const std::string file = ReadText(FilePath());
    EXPECT_EQ(file.find("correct horse"), std::string::npos) << file;
    EXPECT_EQ(file.find(flstd::WideToUtf8(
                  flstd::Base64Encode(reinterpret_cast<const uint8_t*>("correct horse"), 13))),
              std::string::npos);
    EXPECT_TRUE(ParseFile(FilePath())["Proxy"]["ProxyPasswordAES"].isMember("$enc"));

    // The key: 64 lower-case hex characters in a private file beside the domain, handed to the encrypter.
    const std::string keyText = ReadText(KeyFilePath());
    ASSERT_EQ(keyText.size(), 64u);
    EXPECT_EQ(keyText.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Mode(KeyFilePath()), 0600u);
    ASSERT_FALSE(m_encrypterState->keyTexts.empty());
    EXPECT_EQ(m_encrypterState->keyTexts.back(), flstd::Utf8ToWide(keyText));

    auto reader = NewStorage();
    EXPECT_EQ(reader->ReadValue(L"Proxy\\ProxyPasswordAES", Flag::KindString | Flag::StoredEncrypted),
              SettingValue(secret));
    // Encrypted values decrypt whatever flags the reader gives; without a kind they read as text.
    EXPECT_EQ(reader->ReadString(L"Proxy\\ProxyPasswordAES"), secret);
    EXPECT_EQ(reader->ReadValue(L"Proxy\\ProxyPasswordAES", 0), SettingValue(secret));

    // A second encrypted write reuses the key.
    ASSERT_TRUE(NewStorage()->WriteValue(L"IPCPassword", SettingValue(std::wstring(L"ipc")),
                                         Flag::KindString | Flag::StoredEncrypted));
    EXPECT_EQ(ReadText(KeyFilePath()), keyText);
    EXPECT_EQ(log.Count(std::string("correct horse")), 0u);
}

TEST_F(StoragePlistOSXTest, AnEmptySecretIsStoredAsAnEmptyEncryptedValue) {
    ASSERT_TRUE(NewStorage()->WriteValue(L"S", SettingValue(std::wstring()),
                                         Flag::KindString | Flag::StoredEncrypted));
    EXPECT_EQ(ReadText(FilePath()), "{\"S\":{\"$enc\":\"\"}}");
    EXPECT_EQ(NewStorage()->ReadString(L"S"), std::wstring());
}

TEST_F(StoragePlistOSXTest, ValuesOfOlderVersionsDecryptWithoutPaddingAndLoseTheirZeroFill) {
    const fltest::FakeStorageEncrypter encrypter;
    const ByteArrayTuple legacy = encrypter.EncryptWithoutPadding(Bytes({'o', 'l', 'd', '-', 'p', 'w'}));
    ASSERT_EQ(legacy.first, 16u);
    WriteText(FilePath(), "{\"Temp\":{\"SecurityPasswordExported\":{\"$enc\":\"" +
                              flstd::WideToUtf8(flstd::Base64Encode(legacy.second.get(), legacy.first)) +
                              "\"}}}");
    // The key file exists, as it would once anything was encrypted.
    WriteText(KeyFilePath(), std::string(64, 'a'));
    EXPECT_EQ(NewStorage()->ReadString(L"Temp\\SecurityPasswordExported"), std::wstring(L"old-pw"));
}

TEST_F(StoragePlistOSXTest, AnEncryptedWriteThatCannotBeEncryptedStoresNothing) {
    fltest::LogCapture log;
    const SettingValue secret(std::wstring(L"top-secret"));
    const PropertyFlags flags = Flag::KindString | Flag::StoredEncrypted;

    // No encrypter.
    EXPECT_FALSE(NewStorage(false)->WriteValue(L"S", secret, flags));
    // The encrypter fails.
    m_encrypterState->failEncryption = true;
    EXPECT_FALSE(NewStorage()->WriteValue(L"S", secret, flags));
    m_encrypterState->failEncryption = false;
    // A damaged key file is kept as it is: a new key would make older values unreadable.
    fs::remove(KeyFilePath());
    WriteText(KeyFilePath(), "not a key");
    EXPECT_FALSE(NewStorage()->WriteValue(L"S", secret, flags));
    EXPECT_EQ(ReadText(KeyFilePath()), "not a key");

    EXPECT_FALSE(fs::exists(FilePath()) && ReadText(FilePath()).find("top-secret") != std::string::npos);
    EXPECT_FALSE(NewStorage()->ReadValue(L"S", flags));
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"StoragePlistOSX::WriteValue: no key to encrypt the value of 'S'"));
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"StoragePlistOSX::WriteValue: the value of 'S' cannot be encrypted"));
    EXPECT_EQ(log.Count(std::string("top-secret")), 0u);
}

TEST_F(StoragePlistOSXTest, AnEncryptedValueWithoutItsKeyReadsAsAbsent) {
    ASSERT_TRUE(NewStorage()->WriteValue(L"S", SettingValue(std::wstring(L"hidden")),
                                         Flag::KindString | Flag::StoredEncrypted));
    fs::remove(KeyFilePath());
    fltest::LogCapture log;
    EXPECT_FALSE(NewStorage()->ReadString(L"S"));
    EXPECT_FALSE(NewStorage(false)->ReadString(L"S"));
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"StoragePlistOSX::ReadValue: no key to decrypt the value under 'S'"));
    // Garbage under the key: refused by both forms of decryption.
    WriteText(KeyFilePath(), std::string(64, 'b'));
    WriteText(FilePath(), "{\"S\":{\"$enc\":\"AAAA\"}}");
    EXPECT_FALSE(NewStorage()->ReadString(L"S"));
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"StoragePlistOSX::ReadValue: the value under 'S' cannot be decrypted"));
}

TEST_F(StoragePlistOSXTest, ASecondStorageSeesAWriteAfterSynchronize) {
    auto first = NewStorage();
    auto second = NewStorage();
    ASSERT_TRUE(first->WriteValue(L"Counter", SettingValue(int32_t{1}), Flag::KindInt32));
    EXPECT_EQ(second->ReadInt(L"Counter"), 1);
    ASSERT_TRUE(first->WriteValue(L"Counter", SettingValue(int32_t{2}), Flag::KindInt32));
    EXPECT_EQ(second->ReadInt(L"Counter"), 1);
    second->Synchronize();
    EXPECT_EQ(second->ReadInt(L"Counter"), 2);
    // Writes of the second storage keep what the first wrote.
    ASSERT_TRUE(second->WriteValue(L"Other", SettingValue(true), Flag::KindBool));
    first->Synchronize();
    EXPECT_EQ(first->ReadBool(L"Other"), true);
    EXPECT_EQ(first->ReadInt(L"Counter"), 2);
}

TEST_F(StoragePlistOSXTest, ApplicationIdsThatCouldLeaveTheFolderAreRefused) {
    fltest::LogCapture log;
    StoragePlistOSX storage(std::make_unique<fltest::FakeStorageEncrypter>(), "../x",
                            flplatform::PreferencesUser::CurrentUser, flplatform::PreferencesHost::AnyHost);
    EXPECT_THROW(storage.Open(false), flstd::CException);
    EXPECT_THROW(storage.ReadValue(L"K", 0), flstd::CException);
    EXPECT_THROW(storage.ReadBool(L"K"), flstd::CException);
    EXPECT_THROW(storage.ListKeys(), flstd::CException);
    EXPECT_THROW(storage.Synchronize(), flstd::CException);
    EXPECT_THROW(storage.Close(), flstd::CException);
    EXPECT_FALSE(storage.WriteValue(L"K", SettingValue(true), Flag::KindBool));
    EXPECT_FALSE(storage.RemoveValue(L"K"));
    EXPECT_TRUE(storage.GetFilePath().empty());
    EXPECT_TRUE(log.Contains(LogLevelError, L"StoragePlistOSX: Preferences: invalid application id '../x'"));
    EXPECT_FALSE(fs::exists(Home() + "/Library/x.json"));
    EXPECT_FALSE(fs::exists(Home() + "/Library/Preferences"));
}

TEST_F(StoragePlistOSXTest, AMalformedFileReadsAsEmptyAndSurvivesAsCorrupt) {
    WriteText(FilePath(), "{\"Kept\": tru");
    auto storage = NewStorage();
    storage->Open(false);
    EXPECT_TRUE(storage->ListKeys().empty());
    EXPECT_FALSE(storage->ReadBool(L"Kept"));
    ASSERT_TRUE(storage->WriteValue(L"New", SettingValue(int32_t{1}), Flag::KindInt32));
    EXPECT_EQ(ReadText(FilePath() + ".corrupt"), "{\"Kept\": tru");
    EXPECT_EQ(NewStorage()->ReadInt(L"New"), 1);
}

TEST_F(StoragePlistOSXTest, RefusedWritesChangeNothing) {
    fltest::LogCapture log;
    auto storage = NewStorage();
    ASSERT_TRUE(storage->WriteValue(L"Group\\Leaf", SettingValue(int32_t{1}), Flag::KindInt32));
    const std::string before = ReadText(FilePath());
    // A name that is both a value and a group.
    EXPECT_FALSE(storage->WriteValue(L"Group", SettingValue(int32_t{2}), Flag::KindInt32));
    EXPECT_FALSE(storage->WriteValue(L"Group\\Leaf\\Below", SettingValue(int32_t{3}), Flag::KindInt32));
    // Names without a place in the file.
    for (const std::wstring name : {L"", L"a\\\\b", L"$x", L"a\\"}) {
        EXPECT_FALSE(storage->WriteValue(name, SettingValue(true), Flag::KindBool));
    }
    // A lone surrogate has no UTF-8 form.
    EXPECT_FALSE(storage->WriteValue(std::wstring(1, static_cast<wchar_t>(0xD800)), SettingValue(true), 0));
    // Values without a stored form.
    EXPECT_FALSE(storage->WriteValue(L"U", SettingValue(), 0));
    EXPECT_FALSE(storage->WriteValue(L"N", SettingValue(std::nan("")), Flag::KindDouble));
    EXPECT_FALSE(storage->WriteValue(L"I", SettingValue(std::numeric_limits<double>::infinity()), 0));
    EXPECT_EQ(ReadText(FilePath()), before);
    EXPECT_EQ(storage->ReadInt(L"Group\\Leaf"), 1);
    EXPECT_TRUE(log.Contains(LogLevelError, L"PreferencesDomain::SetValue: refused to set 'Group'"));
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"StoragePlistOSX::WriteValue: the value of 'N' has no stored form"));
}

TEST_F(StoragePlistOSXTest, RemovingAndListing) {
    auto storage = NewStorage();
    ASSERT_TRUE(storage->WriteValue(L"B\\Two", SettingValue(int32_t{2}), 0));
    ASSERT_TRUE(storage->WriteValue(L"A", SettingValue(int32_t{1}), 0));
    ASSERT_TRUE(storage->WriteValue(L"B\\One", SettingValue(Bytes({1})), 0));
    EXPECT_EQ(storage->ListKeys(), (std::vector<std::wstring>{L"A", L"B\\One", L"B\\Two"}));
    EXPECT_TRUE(storage->RemoveValue(L"B\\Two"));
    EXPECT_TRUE(storage->RemoveValue(L"B\\Two"));
    EXPECT_TRUE(storage->RemoveValue(L"Never"));
    EXPECT_EQ(NewStorage()->ListKeys(), (std::vector<std::wstring>{L"A", L"B\\One"}));
    EXPECT_TRUE(storage->RemoveValue(L"B\\One"));
    EXPECT_EQ(ReadText(FilePath()), "{\"A\":1}");
}

TEST_F(StoragePlistOSXTest, TheScopeDecidesTheFolderAndTheDefaultKind) {
    using flplatform::PreferencesHost;
    using flplatform::PreferencesUser;
    StoragePlistOSX user(nullptr, kAppId, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    StoragePlistOSX byHost(nullptr, kAppId, PreferencesUser::CurrentUser, PreferencesHost::CurrentHost);
    StoragePlistOSX machine(nullptr, kAppId, PreferencesUser::AnyUser, PreferencesHost::CurrentHost);
    StoragePlistOSX userMachine(nullptr, std::string(kAppId) + ".Machine", PreferencesUser::CurrentUser,
                                PreferencesHost::AnyHost, 1);
    StoragePlistOSX none(nullptr, kAppId, PreferencesUser::None, PreferencesHost::None);
    EXPECT_EQ(user.GetKind(), 2);
    EXPECT_EQ(byHost.GetKind(), 2);
    EXPECT_EQ(machine.GetKind(), 1);
    EXPECT_EQ(userMachine.GetKind(), 1);
    EXPECT_EQ(none.GetKind(), 0);
    EXPECT_EQ(user.GetFilePath(), Home() + "/Library/Preferences/" + kAppId + ".json");
    EXPECT_EQ(byHost.GetFilePath(), Home() + "/Library/Preferences/ByHost/" + kAppId + ".json");
    EXPECT_EQ(machine.GetFilePath(), Home() + "/MachineConfiguration/Preferences/" + kAppId + ".json");
    EXPECT_THROW(none.Open(false), flstd::CException);

    ASSERT_TRUE(user.WriteValue(L"K", SettingValue(int32_t{1}), 0));
    // Storages of one domain in one process share what they hold.
    StoragePlistOSX sameDomain(nullptr, kAppId, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    EXPECT_EQ(sameDomain.ReadInt(L"K"), 1);
    EXPECT_FALSE(byHost.ReadInt(L"K"));
    user.Close();
}

TEST(StorageKeyFileTest, TheKeyIsMadeOnceAndThenOnlyRead) {
    fltest::TemporaryDirectory dir;
    const std::string folder = dir.Path() + "/new/folder";
    flsettings::StorageKeyFile keyFile(folder);
    EXPECT_EQ(keyFile.GetPath(), folder + "/storage.key");
    EXPECT_FALSE(keyFile.ReadKeyText());
    const auto made = keyFile.GetOrCreateKeyText();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), 64u);
    EXPECT_EQ(Mode(folder), 0700u);

    // Another instance (another process) reads the same key; a third folder gets a different one.
    flsettings::StorageKeyFile again(folder);
    EXPECT_EQ(again.GetOrCreateKeyText(), made);
    flsettings::StorageKeyFile other(dir.Path() + "/other");
    EXPECT_NE(other.GetOrCreateKeyText(), made);

    // A key text an administrator saved with a line end is still the key.
    flsettings::StorageKeyFile edited(dir.Path() + "/edited");
    WriteText(edited.GetPath(), flstd::WideToUtf8(*made) + "\n");
    EXPECT_EQ(edited.ReadKeyText(), made);
    flsettings::StorageKeyFile upper(dir.Path() + "/upper");
    WriteText(upper.GetPath(), std::string(64, 'A'));
    EXPECT_FALSE(upper.GetOrCreateKeyText());
}

}  // namespace
