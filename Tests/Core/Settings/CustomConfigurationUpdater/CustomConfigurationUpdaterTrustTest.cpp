// The updater's trust in what the download service says, against the loopback HTTPS service: which revision
// answers it acts on, the floor that keeps older configurations out, the state file that remembers both, and
// the swap that leaves the installed folder whole whatever stops it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationHttpDownloader.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationStateFile.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdater.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"
#include "Core/Settings/CustomConfigurationUpdater/UpdaterTestKit.h"
#include "Peers/HttpTestServer.h"
#include "Peers/TestCertificateAuthority.h"
#include "Platform/Files/ExchangeRename.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using flcustomizable::CustomConfigurationHttpDownloader;
using flcustomizable::CustomConfigurationRevisionAnswer;
using flcustomizable::CustomConfigurationUpdater;
using flcustomizable::CustomConfigurationUpdaterImplOSX;
using flcustomizable::CustomConfigurationUpdaterOptions;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;

const std::vector<std::wstring> kModules = {L"Briskel"};

struct Outcome {
    bool completed = false;
    bool changed = false;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "(" << outcome.completed << ", " << outcome.changed << ")";
}

std::string Base64Of(const std::string& bytes) {
    return flstd::WideToUtf8(
        flstd::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The signature bytes of a signed envelope.
std::string SignatureOf(const std::string& envelope) {
    std::string answer;
    std::string signature;
    std::string reason;
    EXPECT_TRUE(CustomConfigurationRevisionAnswer::Open(envelope, answer, signature, reason)) << reason;
    return signature;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CustomConfigurationUpdaterTrustTest : public fltest::UpdaterTestKit {
protected:
    void SetUp() override {
        UpdaterTestKit::SetUp();
        m_ca = std::make_unique<fltest::peers::TestCertificateAuthority>();
        HttpTestServer::Options options;
        options.tls = m_ca->ServerConfig();
        m_https = std::make_unique<HttpTestServer>(options);
        m_folder = flcustomizable::CustomConfigurationFolderForId(L"AB12");
        m_statePath = flcustomizable::CustomConfigurationStateFile::Path();
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override {
        m_https.reset();
        m_ca.reset();
        UpdaterTestKit::TearDown();
    }

    std::shared_ptr<CustomConfigurationUpdater> MakeUpdater() const {
        return std::make_shared<CustomConfigurationUpdater>(
            kModules, 0, std::make_shared<CustomConfigurationUpdaterImplOSX>(L"AB12"),
            CustomConfigurationHttpDownloader::Create(flasyncwrapper::GetGlobalIOService(), m_ca->CaFile()));
    }

    CustomConfigurationUpdaterOptions Options() const {
        return {flstd::Utf8ToWide(m_https->Url("/package")), flstd::Utf8ToWide(m_https->Url("/revision"))};
    }

    void ServeRevisionBody(const std::string& body) {
        m_https->Route("/revision", HttpTestResponse::Ok(body, "application/json"));
    }
    void ServePackage(int revision) {
        m_https->Route("/package",
                       HttpTestResponse::Ok(Package(SignedFiles(Config(revision))), "application/json"));
    }

    std::optional<Outcome> RunUpdate() {
        const auto updater = MakeUpdater();
        auto promise = std::make_shared<std::promise<Outcome>>();
        auto future = promise->get_future();
        updater->UpdateConfigurationIfRequired(Options(), L"AB12", [promise](bool completed, bool changed) {
            promise->set_value({completed, changed});
        });
        if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return std::nullopt;
        return future.get();
    }

    // Installs `revision` through a whole run, as the service would hand it out.
    void InstallThroughARun(int revision) {
        ServeRevisionBody(SignAnswer(Answer(revision, false)));
        ServePackage(revision);
        ASSERT_EQ(std::optional<Outcome>({true, true}), RunUpdate());
        ASSERT_EQ(std::optional<int>(revision), InstalledRevision());
    }

    std::optional<int> InstalledRevision() const {
        const auto check = flcustomizable::CustomConfigurationVerifier::Check(m_folder, kModules, s_key);
        if (!check.accepted) return std::nullopt;
        return check.revision;
    }

    // The names beside the per-ID folder, other than the folder and the state file.
    std::vector<std::string> WorkingFolders() const {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : Snapshot(m_folder.parent_path())) {
            if (name != "AB12" && name != "CustomConfigurationState") names.push_back(name);
        }
        return names;
    }

    bool PackageWasRequested() const { return m_https->LastRequestFor("/package").has_value(); }

    std::unique_ptr<fltest::peers::TestCertificateAuthority> m_ca;
    std::unique_ptr<HttpTestServer> m_https;
    fs::path m_folder;
    fs::path m_statePath;
};

TEST_F(CustomConfigurationUpdaterTrustTest, RefusedRevisionAnswersChangeNothing) {
    flencrypt::RandomSource random;
    const auto otherKey = std::make_shared<flencrypt::CryptoKeyRSA>(false, random, 2048);
    const std::string newer = Answer(6, false);
    struct Case {
        const char* name;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"plain answer without envelope", newer},
        {"envelope without signature", R"({"answer": ")" + Base64Of(newer) + R"("})"},
        {"signature of another key",
         CustomConfigurationRevisionAnswer::Sign({"AB12", 6, false, kNow + 3600}, otherKey, random)},
        {"signature over other bytes",
         [&] {
             const std::string signedOther = SignAnswer(Answer(7, false));
             return CustomConfigurationRevisionAnswer::Envelope(newer, SignatureOf(signedOther));
         }()},
        {"expired a second ago", SignAnswer(Answer(6, false, "AB12", kNow - 1))},
        {"for another ID", SignAnswer(Answer(6, false, "CD34"))},
        {"revoked, for another ID", SignAnswer(Answer(6, true, "CD34"))},
        {"below the floor", SignAnswer(Answer(4, false))},
        {"revoked below the floor", SignAnswer(Answer(4, true))},
        {"signed but not a record", SignAnswer(R"({"id": "AB12", "revision": 6})")},
    };
    InstallThroughARun(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_https->ClearAccessLog();
        ServeRevisionBody(c.body);
        ServePackage(6);
        const auto folderBefore = Snapshot(m_folder);
        const std::string stateBefore = ReadWhole(m_statePath);
        fltest::LogCapture log;

        EXPECT_EQ(std::optional<Outcome>({false, false}), RunUpdate());

        EXPECT_EQ(folderBefore, Snapshot(m_folder));
        EXPECT_EQ(stateBefore, ReadWhole(m_statePath));
        EXPECT_FALSE(PackageWasRequested());
        EXPECT_TRUE(log.Contains(300, L"CustomConfigurationUpdater: revision answer refused: "))
            << log.Text();
    }
    // An answer that is still valid at this very second is taken.
    ServeRevisionBody(SignAnswer(Answer(6, false, "AB12", kNow)));
    EXPECT_EQ(std::optional<Outcome>({true, true}), RunUpdate());
    EXPECT_EQ(std::optional<int>(6), InstalledRevision());
}

TEST_F(CustomConfigurationUpdaterTrustTest, ASignedRevocationRemovesTheFolderAndIsRecorded) {
    InstallThroughARun(3);
    ServeRevisionBody(SignAnswer(Answer(3, true)));
    EXPECT_EQ(std::optional<Outcome>({true, true}), RunUpdate());
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder)));
    EXPECT_EQ("AB12:3:0\nAB12:3:1\n", ReadWhole(m_statePath));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(m_statePath).permissions() & fs::perms::all);
    EXPECT_TRUE(WorkingFolders().empty());

    // The record outlives the process: a fresh record read from the file still refuses revision 3.
    ResetRecord();
    WriteFolder(m_folder, SignedFiles(Config(3)));
    EXPECT_EQ(std::nullopt, InstalledRevision());
}

TEST_F(CustomConfigurationUpdaterTrustTest, ThePackageBelowTheFloorIsRefusedAfterTheFolderWasDeletedByHand) {
    InstallThroughARun(5);
    EXPECT_EQ("AB12:5:0\n", ReadWhole(m_statePath));
    fs::remove_all(m_folder);
    ResetRecord();

    // The service, or someone in its place, offers revision 4 again.
    m_https->ClearAccessLog();
    ServeRevisionBody(SignAnswer(Answer(4, false)));
    ServePackage(4);
    EXPECT_EQ(std::optional<Outcome>({false, false}), RunUpdate());
    EXPECT_FALSE(fs::exists(m_folder));
    EXPECT_FALSE(PackageWasRequested());

    // A package below the floor does not get in, whatever revision it was asked for.
    CustomConfigurationUpdaterImplOSX platform(L"AB12");
    std::string reason;
    EXPECT_FALSE(platform.Install(SignedFiles(Config(4)), kModules, 0, reason));
    EXPECT_EQ("package revision 4 is below the floor 5", reason);
    EXPECT_FALSE(fs::exists(m_folder));
    EXPECT_TRUE(WorkingFolders().empty());

    // The floor's own revision comes back.
    ServeRevisionBody(SignAnswer(Answer(5, false)));
    ServePackage(5);
    EXPECT_EQ(std::optional<Outcome>({true, true}), RunUpdate());
    EXPECT_EQ(std::optional<int>(5), InstalledRevision());
}

TEST_F(CustomConfigurationUpdaterTrustTest, TheExchangeLeavesNoOldFolderBehind) {
    // The step between the fallback's renames is never reached: the exchange did the swap.
    bool fellBack = false;
    CustomConfigurationUpdaterImplOSX::SetBetweenRenamesForTests([&fellBack] {
        fellBack = true;
        return true;
    });
    InstallThroughARun(3);
    InstallThroughARun(4);
    EXPECT_FALSE(fellBack);
    EXPECT_TRUE(WorkingFolders().empty());
    EXPECT_EQ("AB12:4:0\n", ReadWhole(m_statePath));
}

TEST_F(CustomConfigurationUpdaterTrustTest, AFallbackSwapStoppedBetweenItsRenamesIsUndoneAtTheNextStart) {
    InstallThroughARun(3);
    const auto installed = Snapshot(m_folder);
    flplatform::ExchangeRename::SetUnsupportedForTests(true);
    CustomConfigurationUpdaterImplOSX::SetBetweenRenamesForTests([] { return false; });

    ServeRevisionBody(SignAnswer(Answer(4, false)));
    ServePackage(4);
    EXPECT_EQ(std::optional<Outcome>({false, false}), RunUpdate());
    // As a process stopped there leaves it: the old folder aside, the new one not yet in.
    EXPECT_FALSE(fs::exists(m_folder));
    std::vector<std::string> left = WorkingFolders();
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ(0u, left[0].rfind(".AB12.new.", 0));
    EXPECT_EQ(0u, left[1].rfind(".AB12.old.", 0));

    CustomConfigurationUpdaterImplOSX::SetBetweenRenamesForTests({});
    MakeUpdater();
    EXPECT_EQ(installed, Snapshot(m_folder));
    EXPECT_TRUE(WorkingFolders().empty());

    // With nothing in the way the two renames install it.
    EXPECT_EQ(std::optional<Outcome>({true, true}), RunUpdate());
    EXPECT_EQ(std::optional<int>(4), InstalledRevision());
    EXPECT_TRUE(WorkingFolders().empty());
}

TEST_F(CustomConfigurationUpdaterTrustTest, ConstructionRemovesLeftoversButNeverTheOnlyCopy) {
    InstallThroughARun(3);
    const auto installed = Snapshot(m_folder);
    const fs::path root = m_folder.parent_path();
    // Left by updates that stopped after the swap: a new folder never moved in, an old one not yet removed.
    WriteFolder(root / ".AB12.new.aaaaaa", SignedFiles(Config(9)));
    WriteFolder(root / ".AB12.old.bbbbbb", SignedFiles(Config(2)));
    WriteFolder(root / ".AB12.removed.cccccc", SignedFiles(Config(1)));
    // Another ID's working folder is not this updater's business.
    WriteFolder(root / ".CD34.old.dddddd", SignedFiles(Config(1, "CD34")));
    MakeUpdater();
    EXPECT_EQ(installed, Snapshot(m_folder));
    EXPECT_EQ(std::vector<std::string>{".CD34.old.dddddd"}, WorkingFolders());

    // The folder missing beside an old one: that one is the configuration, and it is put back.
    fs::rename(m_folder, root / ".AB12.old.eeeeee");
    WriteFolder(root / ".AB12.new.ffffff", SignedFiles(Config(4)));
    MakeUpdater();
    EXPECT_EQ(installed, Snapshot(m_folder));
    EXPECT_EQ(std::vector<std::string>{".CD34.old.dddddd"}, WorkingFolders());
}

}  // namespace
