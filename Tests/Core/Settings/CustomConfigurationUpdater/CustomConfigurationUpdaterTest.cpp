// The updater's runs against a downloader that serves local files: what each answer of the download service
// does to the installed configuration folder, and how the proxy list is kept and tried.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfiguration/ICustomConfiguration.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdater.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"
#include "Core/Settings/CustomConfigurationUpdater/FolderDownloader.h"
#include "Core/Settings/CustomConfigurationUpdater/UpdaterTestKit.h"
#include "Platform/System/Paths.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using flclientbase::ProxyInfo;
using flcustomizable::CustomConfigurationRevocation;
using flcustomizable::CustomConfigurationUpdater;
using flcustomizable::CustomConfigurationUpdaterImplOSX;
using flcustomizable::CustomConfigurationUpdaterOptions;
using fltest::FolderDownloader;

const std::vector<std::wstring> kModules = {L"Briskel"};
constexpr char kRevisionUrl[] = "https://updates.example/revision";
constexpr char kDownloadUrl[] = "https://updates.example/package";

// The two flags of a completion.
struct Outcome {
    bool completed = false;
    bool changed = false;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "(" << outcome.completed << ", " << outcome.changed << ")";
}

// Collects one completion; remembers whether it ran inside the call that started the run.
class Waiter {
public:
    CustomConfigurationUpdater::Completion Completion() {
        return [this](bool completed, bool changed) { m_promise.set_value({completed, changed}); };
    }
    bool ArrivedAlready() { return m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    std::optional<Outcome> Get() {
        if (m_future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return std::nullopt;
        return m_future.get();
    }

private:
    std::promise<Outcome> m_promise;
    std::future<Outcome> m_future = m_promise.get_future();
};

class CustomConfigurationUpdaterTest : public fltest::UpdaterTestKit {
protected:
    void SetUp() override {
        UpdaterTestKit::SetUp();
        m_served = fs::path(Home()) / "served";
        fs::create_directories(m_served);
        m_downloader = std::make_shared<FolderDownloader>(m_served);
        m_folder = flcustomizable::CustomConfigurationFolderForId(L"AB12");
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override {
        m_downloader.reset();
        UpdaterTestKit::TearDown();
    }

    std::shared_ptr<CustomConfigurationUpdater> MakeUpdater(const std::wstring& id = L"AB12",
                                                            bool platform = true) {
        return std::make_shared<CustomConfigurationUpdater>(
            kModules, 0, platform ? std::make_shared<CustomConfigurationUpdaterImplOSX>(id) : nullptr,
            m_downloader);
    }

    static CustomConfigurationUpdaterOptions Options() {
        return {flstd::Utf8ToWide(kDownloadUrl), flstd::Utf8ToWide(kRevisionUrl)};
    }

    // The download service answers the revision query with `answer` (signed) and the package query with
    // `package`.
    void ServeRevision(const std::string& answer) {
        fltest::UpdaterTestKit::WriteFile(m_served / "revision.json", SignAnswer(answer));
        m_downloader->Serve(std::string(kRevisionUrl) + "?id=AB12", "revision.json");
    }
    void ServePackage(const std::string& package) {
        fltest::UpdaterTestKit::WriteFile(m_served / "package.json", package);
        m_downloader->Serve(std::string(kDownloadUrl) + "?id=AB12", "package.json");
    }

    std::optional<Outcome> RunUpdate(const std::shared_ptr<CustomConfigurationUpdater>& updater,
                                     const CustomConfigurationUpdaterOptions& options = Options(),
                                     const std::wstring& id = L"AB12") {
        Waiter waiter;
        updater->UpdateConfigurationIfRequired(options, id, waiter.Completion());
        return waiter.Get();
    }

    // The revision the configuration folder verifies at, if it does.
    std::optional<int> InstalledRevision() const {
        const auto check =
            flcustomizable::CustomConfigurationVerifier::Check(m_folder, kModules, UpdaterTestKit::s_key);
        if (!check.accepted) return std::nullopt;
        return check.revision;
    }

    fs::path m_served;
    fs::path m_folder;
    std::shared_ptr<FolderDownloader> m_downloader;
};

TEST_F(CustomConfigurationUpdaterTest, RunsThatCannotUpdateAnswerAtOnceAndTouchNothing) {
    struct Case {
        const char* name;
        std::wstring id;
        bool platform;
        CustomConfigurationUpdaterOptions options;
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"empty ID", L"", true, Options(), {true, false}},
        {"no platform part", L"AB12", false, Options(), {true, false}},
        {"ID with a path in it", L"a/../b", true, Options(), {true, false}},
        {"ID too long", std::wstring(33, L'A'), true, Options(), {true, false}},
        {"no revision address",
         L"AB12",
         true,
         {flstd::Utf8ToWide(kDownloadUrl), std::nullopt},
         {true, false}},
        {"ID of another configuration", L"CD34", true, Options(), {false, false}},
    };
    WriteFolder(m_folder, SignedFiles(Config(3)));
    ServeRevision(Answer(4, false));
    ServePackage(Package(SignedFiles(Config(4))));
    const fs::path support = flplatform::Paths::ApplicationSupportDirectory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Snapshot(m_folder);
        const auto supportBefore = Snapshot(support);
        // The platform part belongs to AB12 but is made with the case's ID where that is the point.
        const std::wstring platformId = c.id == L"CD34" ? L"AB12" : c.id;
        const auto updater = MakeUpdater(platformId, c.platform);
        Waiter waiter;
        updater->UpdateConfigurationIfRequired(c.options, c.id, waiter.Completion());
        EXPECT_TRUE(waiter.ArrivedAlready());
        EXPECT_EQ(std::optional<Outcome>(c.expected), waiter.Get());
        EXPECT_EQ(before, Snapshot(m_folder));
        EXPECT_EQ(supportBefore, Snapshot(support));
        EXPECT_TRUE(m_downloader->Fetches().empty());
    }
}

TEST_F(CustomConfigurationUpdaterTest, NoRevisionAddressIsReportedAtLevel100) {
    fltest::LogCapture log;
    EXPECT_EQ(std::optional<Outcome>({true, false}), RunUpdate(MakeUpdater(), {std::nullopt, std::nullopt}));
    EXPECT_TRUE(log.Contains(
        100,
        L"CustomConfigurationUpdater::UpdateConfigurationIfRequired no revision address, nothing to update"));
}

TEST_F(CustomConfigurationUpdaterTest, AnswersOfTheDownloadServiceDecideWhatHappensToTheFolder) {
    enum class Folder { Unchanged, Removed, Revision };
    struct Case {
        const char* name;
        // The installed folder's files, if any.
        std::function<std::optional<std::map<std::string, std::string>>()> installed;
        std::string revisionAnswer;
        // The package served, if any.
        std::function<std::optional<std::string>()> package;
        Outcome expected;
        Folder folder;
        int revision = 0;
    };
    const auto installed3 = [] { return std::optional(SignedFiles(Config(3))); };
    const auto none = [] { return std::optional<std::map<std::string, std::string>>(); };
    const auto noPackage = [] { return std::optional<std::string>(); };
    const auto packageWith = [](std::map<std::string, std::string> files) {
        return [files] { return std::optional(Package(files)); };
    };
    const std::vector<Case> cases = {
        {"same revision", installed3, Answer(3, false), noPackage, {true, false}, Folder::Unchanged},
        {"older revision announced",
         installed3,
         Answer(2, false),
         noPackage,
         {true, false},
         Folder::Unchanged},
        {"higher revision",
         installed3,
         Answer(4, false),
         packageWith(SignedFiles(Config(4), {{"disclaimer.txt", "Terms."}})),
         {true, true},
         Folder::Revision,
         4},
        {"higher revision, nothing installed",
         none,
         Answer(4, false),
         packageWith(SignedFiles(Config(4))),
         {true, true},
         Folder::Revision,
         4},
        {"installed folder no longer verifies",
         [] {
             auto files = SignedFiles(Config(3));
             files["CustomConfiguration.json"][10] ^= 1;
             return std::optional(files);
         },
         Answer(3, false),
         packageWith(SignedFiles(Config(3))),
         {true, true},
         Folder::Revision,
         3},
        {"revoked", installed3, Answer(3, true), noPackage, {true, true}, Folder::Removed},
        {"package holding ../x",
         installed3,
         Answer(4, false),
         [] {
             auto files = SignedFiles(Config(4));
             files["../x"] = "escape";
             return std::optional(Package(files));
         },
         {false, false},
         Folder::Unchanged},
        {"package holding an unknown name",
         installed3,
         Answer(4, false),
         [] {
             auto files = SignedFiles(Config(4));
             files["extra.txt"] = "x";
             return std::optional(Package(files));
         },
         {false, false},
         Folder::Unchanged},
        {"package holding a sub-folder",
         installed3,
         Answer(4, false),
         [] {
             auto files = SignedFiles(Config(4));
             files["Library/logo.png"] = "x";
             return std::optional(Package(files));
         },
         {false, false},
         Folder::Unchanged},
        {"package file over the size limit",
         installed3,
         Answer(4, false),
         [] {
             return std::optional(
                 Package(SignedFiles(Config(4), {{"logo.png", std::string(1024 * 1024 + 1, 'x')}})));
         },
         {false, false},
         Folder::Unchanged},
        {"package with a changed JSON byte",
         installed3,
         Answer(4, false),
         [] {
             auto files = SignedFiles(Config(4));
             files["CustomConfiguration.json"][10] ^= 1;
             return std::optional(Package(files));
         },
         {false, false},
         Folder::Unchanged},
        {"package without signature",
         installed3,
         Answer(4, false),
         [] {
             auto files = SignedFiles(Config(4));
             files.erase("CustomConfiguration.json.sig");
             return std::optional(Package(files));
         },
         {false, false},
         Folder::Unchanged},
        {"package of another ID",
         installed3,
         Answer(4, false),
         packageWith(SignedFiles(Config(4, "CD34"))),
         {false, false},
         Folder::Unchanged},
        {"package older than announced",
         installed3,
         Answer(5, false),
         packageWith(SignedFiles(Config(4))),
         {false, false},
         Folder::Unchanged},
        {"package that is not base64",
         installed3,
         Answer(4, false),
         [] { return std::optional<std::string>(R"({"CustomConfiguration.json": "%%%"})"); },
         {false, false},
         Folder::Unchanged},
        {"package missing on the server",
         installed3,
         Answer(4, false),
         noPackage,
         {false, false},
         Folder::Unchanged},
        {"revision answer not JSON", installed3, "revision 4", noPackage, {false, false}, Folder::Unchanged},
        {"revision answer without revoked flag",
         installed3,
         R"({"id": "AB12", "revision": 4, "expires": 1767229200})",
         noPackage,
         {false, false},
         Folder::Unchanged},
        {"revision answer with a text revision",
         installed3,
         R"({"id": "AB12", "revision": "4", "revoked": false, "expires": 1767229200})",
         noPackage,
         {false, false},
         Folder::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_folder.parent_path());
        fs::remove_all(m_served);
        fs::create_directories(m_served);
        ResetRecord();
        m_downloader = std::make_shared<FolderDownloader>(m_served);
        if (const auto files = c.installed()) WriteFolder(m_folder, *files);
        ServeRevision(c.revisionAnswer);
        if (const auto package = c.package()) ServePackage(*package);
        const auto before = Snapshot(m_folder);

        EXPECT_EQ(std::optional<Outcome>(c.expected), RunUpdate(MakeUpdater()));

        switch (c.folder) {
            case Folder::Unchanged:
                EXPECT_EQ(before, Snapshot(m_folder));
                break;
            case Folder::Removed:
                EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder)));
                break;
            case Folder::Revision:
                EXPECT_EQ(std::optional<int>(c.revision), InstalledRevision());
                break;
        }
        // Nothing of the work is left beside the folder.
        for (const auto& [name, bytes] : Snapshot(m_folder.parent_path())) {
            if (name != "CustomConfigurationState") {
                EXPECT_EQ("AB12", name);
            }
        }
    }
}

TEST_F(CustomConfigurationUpdaterTest, ARevokedRevisionNoLongerLoadsFromAnyFolder) {
    // A copy of the same configuration in the read-only installation folder.
    const fs::path readOnly = fs::path(Home()) / "Library";
    const auto files = SignedFiles(Config(3));
    WriteFolder(readOnly, files);
    WriteFolder(m_folder, files);
    const std::vector<std::wstring> paths =
        flcustomizable::CustomConfigurationPathsWithId(L"AB12", readOnly, false);
    ASSERT_NE(nullptr, flcustomizable::CreateCustomConfiguration(paths, kModules));

    ServeRevision(Answer(3, true));
    EXPECT_EQ(std::optional<Outcome>({true, true}), RunUpdate(MakeUpdater()));

    EXPECT_FALSE(fs::exists(m_folder));
    EXPECT_EQ(std::optional<int32_t>(3), CustomConfigurationRevocation::RevokedRevision("AB12"));
    EXPECT_EQ(nullptr, flcustomizable::CreateCustomConfiguration(paths, kModules));
    // A later revision is not affected.
    WriteFolder(m_folder, SignedFiles(Config(4)));
    EXPECT_NE(nullptr, flcustomizable::CreateCustomConfiguration(paths, kModules));
}

TEST_F(CustomConfigurationUpdaterTest, ProxyEntriesAreTriedInListOrder) {
    const ProxyInfo proxy(flclientbase::ProxyType::Detected,
                          flhelper::ProxyOptions(L"proxy.example", 3128, L"", L""));
    const ProxyInfo direct = ProxyInfo::NoProxyInfo();
    struct Case {
        const char* name;
        std::vector<ProxyInfo> proxies;
        bool appendDirect;
        // Routes that fail: the proxy's host, or "" for direct connections.
        std::vector<std::wstring> failing;
        std::vector<ProxyInfo> tried;
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"empty list leaves one direct entry", {}, false, {L""}, {direct}, {false, false}},
        {"a proxy then direct", {proxy}, true, {L"proxy.example"}, {proxy, direct}, {true, false}},
        {"the proxy alone", {proxy}, false, {L"proxy.example"}, {proxy}, {false, false}},
        {"a working proxy is used first", {proxy}, true, {}, {proxy}, {true, false}},
    };
    WriteFolder(m_folder, SignedFiles(Config(3)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_downloader = std::make_shared<FolderDownloader>(m_served);
        ServeRevision(Answer(3, false));
        for (const std::wstring& route : c.failing) m_downloader->FailRoute(route);
        const auto updater = MakeUpdater();
        updater->SetProxies(c.proxies, c.appendDirect);
        EXPECT_EQ(std::optional<Outcome>(c.expected), RunUpdate(updater));
        std::vector<ProxyInfo> tried;
        for (const auto& fetch : m_downloader->Fetches()) tried.push_back(fetch.proxy);
        EXPECT_EQ(c.tried, tried);
    }
}

TEST_F(CustomConfigurationUpdaterTest, SetProxiesWhileARequestIsPendingChangesNothing) {
    WriteFolder(m_folder, SignedFiles(Config(3)));
    ServeRevision(Answer(3, false));
    const auto updater = MakeUpdater();

    m_downloader->Hold();
    Waiter first;
    updater->UpdateConfigurationIfRequired(Options(), L"AB12", first.Completion());
    ASSERT_TRUE(m_downloader->WaitForHeldFetch());
    // Queued on the strand before the held answer is handed back, so it runs while the run is pending.
    updater->SetProxies(
        {ProxyInfo(flclientbase::ProxyType::Detected, flhelper::ProxyOptions(L"proxy.example", 3128))}, true);
    m_downloader->Release();
    EXPECT_EQ(std::optional<Outcome>({true, false}), first.Get());

    EXPECT_EQ(std::optional<Outcome>({true, false}), RunUpdate(updater));
    const auto fetches = m_downloader->Fetches();
    ASSERT_EQ(2u, fetches.size());
    EXPECT_EQ(ProxyInfo::NoProxyInfo(), fetches[1].proxy);
}

TEST_F(CustomConfigurationUpdaterTest, ARunPendingWhenTheUpdaterGoesCompletesAsFailed) {
    WriteFolder(m_folder, SignedFiles(Config(3)));
    ServeRevision(Answer(3, false));
    auto updater = MakeUpdater();
    m_downloader->Hold();
    Waiter waiter;
    updater->UpdateConfigurationIfRequired(Options(), L"AB12", waiter.Completion());
    ASSERT_TRUE(m_downloader->WaitForHeldFetch());
    updater.reset();
    EXPECT_EQ(std::optional<Outcome>({false, false}), waiter.Get());
    // The late answer finds no updater and does nothing.
    m_downloader->Release();
}

TEST_F(CustomConfigurationUpdaterTest, WithoutASigningKeyNothingIsRemovedOrInstalled) {
    WriteFolder(m_folder, SignedFiles(Config(3)));
    ServeRevision(Answer(4, true));
    flencrypt::KeyMaterial::SetEntriesForTests({});
    const auto before = Snapshot(m_folder);
    EXPECT_EQ(std::optional<Outcome>({false, false}), RunUpdate(MakeUpdater()));
    EXPECT_EQ(before, Snapshot(m_folder));
    EXPECT_TRUE(m_downloader->Fetches().empty());
}

}  // namespace
