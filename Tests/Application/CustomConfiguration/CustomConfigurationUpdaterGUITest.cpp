// The user-interface side's updater against the loopback HTTPS service: the bounded wait, the changed flag,
// the once-per-process instance, and the system proxies it hands to the runs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Application/CustomConfiguration/CustomConfigurationUpdaterGUI.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationHttpDownloader.h"
#include "Core/Settings/CustomConfigurationUpdater/UpdaterTestKit.h"
#include "Peers/HttpTestServer.h"
#include "Peers/TestCertificateAuthority.h"
#include "Platform/System/ProxyEnvironment.h"
#include "Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using flclientbase::ProxyInfo;
using flcustomizable::CustomConfigurationUpdaterOptions;
using flcustomizable::ICustomConfigurationDownloader;
using flgui::CustomConfigurationUpdaterGUI;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;
using Result = ICustomConfigurationDownloader::Result;

// A wait that only the run's answer can end: a call that returns at all returned on the answer.
const boost::posix_time::time_duration kNoLimit = boost::posix_time::pos_infin;
// The shortened limit of the runs that never answer.
const boost::posix_time::time_duration kShortLimit = boost::posix_time::milliseconds(200);

// Holds every fetch until opened, then hands them and all later ones to the real downloader: a service that
// does not answer for a while.
class GateDownloader : public ICustomConfigurationDownloader {
public:
    explicit GateDownloader(std::shared_ptr<ICustomConfigurationDownloader> inner)
        : m_inner(std::move(inner)) {}

    void Fetch(const std::string& url, const ProxyInfo& proxy, Completion completion) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_open) {
                m_held.emplace_back(url, proxy, std::move(completion));
                return;
            }
        }
        m_inner->Fetch(url, proxy, std::move(completion));
    }
    void CancelAll() override {
        for (auto& [url, proxy, completion] : TakeHeld())
            completion(Result{Result::Outcome::Failed, {}, "cancelled"});
        m_inner->CancelAll();
    }
    void Open() {
        std::vector<std::tuple<std::string, ProxyInfo, Completion>> held;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
            held = std::move(m_held);
            m_held.clear();
        }
        for (auto& [url, proxy, completion] : held) m_inner->Fetch(url, proxy, std::move(completion));
    }

private:
    std::vector<std::tuple<std::string, ProxyInfo, Completion>> TakeHeld() {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto held = std::move(m_held);
        m_held.clear();
        return held;
    }

    std::shared_ptr<ICustomConfigurationDownloader> m_inner;
    std::mutex m_mutex;
    bool m_open = false;
    std::vector<std::tuple<std::string, ProxyInfo, Completion>> m_held;
};

// Records the route of every fetch; a proxy route fails in transport (an unreachable proxy), a direct one
// with a refused answer, which ends the run.
class RecordingDownloader : public ICustomConfigurationDownloader {
public:
    void Fetch(const std::string&, const ProxyInfo& proxy, Completion completion) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_routes.push_back(proxy);
        }
        completion(IsDirect(proxy) ? Result{Result::Outcome::Failed, {}, "refused"}
                                   : Result{Result::Outcome::TransportFailed, {}, "unreachable"});
    }
    void CancelAll() override {}
    std::vector<ProxyInfo> Routes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_routes;
    }

private:
    std::mutex m_mutex;
    std::vector<ProxyInfo> m_routes;
};

class CustomConfigurationUpdaterGUITest : public fltest::UpdaterTestKit {
protected:
    void SetUp() override {
        UpdaterTestKit::SetUp();
        m_ca = std::make_unique<fltest::peers::TestCertificateAuthority>();
        HttpTestServer::Options options;
        options.tls = m_ca->ServerConfig();
        m_https = std::make_unique<HttpTestServer>(options);
        // Whatever proxies the machine's environment names, the runs here reach the loopback service only.
        flplatform::ProxyEnvironment::SetVariablesForTests(std::map<std::string, std::string>{});
    }
    void TearDown() override {
        CustomConfigurationUpdaterGUI::ResetForTests();
        m_https.reset();
        m_ca.reset();
        UpdaterTestKit::TearDown();
    }

    std::shared_ptr<ICustomConfigurationDownloader> HttpsDownloader() const {
        return flcustomizable::CustomConfigurationHttpDownloader::Create(flasyncwrapper::GetGlobalIOService(),
                                                                         m_ca->CaFile());
    }

    // CreateInstanceOnce makes instances with this limit and downloader.
    static void UseFactory(boost::posix_time::time_duration limit,
                           std::shared_ptr<ICustomConfigurationDownloader> downloader) {
        CustomConfigurationUpdaterGUI::SetFactoryForTests([limit, downloader](const std::wstring& id) {
            return std::make_shared<CustomConfigurationUpdaterGUI>(id, limit, downloader);
        });
    }

    CustomConfigurationUpdaterOptions Options() const {
        return {flstd::Utf8ToWide(m_https->Url("/package")), flstd::Utf8ToWide(m_https->Url("/revision"))};
    }

    void Serve(const std::string& id, int revision, bool revoked, std::optional<int> package) {
        m_https->Route("/revision",
                       HttpTestResponse::Ok(SignAnswer(Answer(revision, revoked, id)), "application/json"));
        if (package) {
            m_https->Route("/package", HttpTestResponse::Ok(Package(SignedFiles(Config(*package, id))),
                                                            "application/json"));
        }
    }

    static std::optional<int> InstalledRevision(const std::string& id) {
        const auto check = flcustomizable::CustomConfigurationVerifier::Check(
            flcustomizable::CustomConfigurationFolderForId(flstd::Utf8ToWide(id)), {L"Briskel"}, s_key);
        if (!check.accepted) return std::nullopt;
        return check.revision;
    }

    // Queues a run of the base behind whatever the instance still runs and waits (bounded) for it: runs
    // answer in order, so when it has answered every earlier run has too.
    static bool WaitForEarlierRuns(const std::shared_ptr<CustomConfigurationUpdaterGUI>& updater,
                                   const CustomConfigurationUpdaterOptions& options, const std::wstring& id) {
        auto answered = std::make_shared<std::promise<void>>();
        auto future = answered->get_future();
        updater->UpdateConfigurationIfRequired(options, id,
                                               [answered](bool, bool) { answered->set_value(); });
        return future.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }

    std::unique_ptr<fltest::peers::TestCertificateAuthority> m_ca;
    std::unique_ptr<HttpTestServer> m_https;
};

TEST_F(CustomConfigurationUpdaterGUITest, TheFlagTellsWhetherTheAnsweredRunChangedTheConfiguration) {
    struct Case {
        std::string id;
        std::optional<int> installed;
        int announced;
        bool revoked;
        std::optional<int> package;
        bool changed;
        std::optional<int> revisionAfter;
    };
    const std::vector<Case> cases = {
        {"CUR1", 3, 3, false, std::nullopt, false, 3},
        {"NEW1", 3, 4, false, 4, true, 4},
        {"NEW2", std::nullopt, 2, false, 2, true, 2},
        {"REV1", 3, 3, true, std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CustomConfigurationUpdaterGUI::ResetForTests();
        UseFactory(kNoLimit, HttpsDownloader());
        const std::wstring id = flstd::Utf8ToWide(c.id);
        if (c.installed)
            WriteFolder(flcustomizable::CustomConfigurationFolderForId(id),
                        SignedFiles(Config(*c.installed, c.id)));
        Serve(c.id, c.announced, c.revoked, c.package);

        CustomConfigurationUpdaterGUI::CreateInstanceOnce(id);
        const auto updater = CustomConfigurationUpdaterGUI::GetInstance();
        ASSERT_TRUE(updater);
        updater->SetSystemProxies();
        updater->UpdateConfigurationIfRequired(Options(), id);

        EXPECT_EQ(c.changed, updater->IsConfigurationChanged());
        EXPECT_EQ(c.revisionAfter, InstalledRevision(c.id));
        EXPECT_TRUE(m_https->LastRequestFor("/revision"));
    }
}

TEST_F(CustomConfigurationUpdaterGUITest, AnEmptyIdReturnsAtOnceWithoutAsking) {
    UseFactory(kNoLimit, HttpsDownloader());
    CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"");
    const auto updater = CustomConfigurationUpdaterGUI::GetInstance();
    ASSERT_TRUE(updater);
    updater->UpdateConfigurationIfRequired(Options(), L"");
    EXPECT_FALSE(updater->IsConfigurationChanged());
    EXPECT_TRUE(m_https->AccessLog().empty());
}

TEST_F(CustomConfigurationUpdaterGUITest, ARunWithoutAnswerEndsTheWaitAndStillSetsTheFlagLater) {
    const auto gate = std::make_shared<GateDownloader>(HttpsDownloader());
    UseFactory(kShortLimit, gate);
    WriteFolder(flcustomizable::CustomConfigurationFolderForId(L"AB12"), SignedFiles(Config(3)));
    Serve("AB12", 4, false, 4);
    CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"AB12");
    const auto updater = CustomConfigurationUpdaterGUI::GetInstance();
    ASSERT_TRUE(updater);

    updater->UpdateConfigurationIfRequired(Options(), L"AB12");
    EXPECT_FALSE(updater->IsConfigurationChanged());
    EXPECT_EQ(std::optional<int>(3), InstalledRevision("AB12"));

    // The service answers after the caller has gone on: the change is still recorded.
    gate->Open();
    ASSERT_TRUE(WaitForEarlierRuns(updater, Options(), L"AB12"));
    EXPECT_TRUE(updater->IsConfigurationChanged());
    EXPECT_EQ(std::optional<int>(4), InstalledRevision("AB12"));
}

TEST_F(CustomConfigurationUpdaterGUITest, TheFirstInstanceStaysForTheProcess) {
    std::atomic<int> made{0};
    CustomConfigurationUpdaterGUI::SetFactoryForTests([&made, this](const std::wstring& id) {
        ++made;
        return std::make_shared<CustomConfigurationUpdaterGUI>(id, kShortLimit, HttpsDownloader());
    });
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] { CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"AB12"); });
    for (std::thread& thread : threads) thread.join();
    const auto first = CustomConfigurationUpdaterGUI::GetInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(1, made.load());

    CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"CD34");
    EXPECT_EQ(first, CustomConfigurationUpdaterGUI::GetInstance());
    EXPECT_EQ(L"AB12", CustomConfigurationUpdaterGUI::GetInstance()->GetConfigurationId());

    // Once torn down, it is not made again in this process.
    CustomConfigurationUpdaterGUI::DestroyInstance();
    CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"CD34");
    EXPECT_FALSE(CustomConfigurationUpdaterGUI::GetInstance());
    EXPECT_EQ(1, made.load());
}

TEST_F(CustomConfigurationUpdaterGUITest, ACreationThatThrowsIsTriedAgain) {
    bool fail = true;
    CustomConfigurationUpdaterGUI::SetFactoryForTests([&fail, this](const std::wstring& id) {
        if (fail) throw std::runtime_error("no updater");
        return std::make_shared<CustomConfigurationUpdaterGUI>(id, kShortLimit, HttpsDownloader());
    });
    EXPECT_THROW(CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"AB12"), std::runtime_error);
    EXPECT_FALSE(CustomConfigurationUpdaterGUI::GetInstance());
    fail = false;
    CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"CD34");
    ASSERT_TRUE(CustomConfigurationUpdaterGUI::GetInstance());
    EXPECT_EQ(L"CD34", CustomConfigurationUpdaterGUI::GetInstance()->GetConfigurationId());
}

TEST_F(CustomConfigurationUpdaterGUITest, AnInstanceNotOwnedBySharedPointerRefusesToRun) {
    CustomConfigurationUpdaterGUI updater(L"AB12", kShortLimit, std::make_shared<RecordingDownloader>());
    EXPECT_THROW(updater.UpdateConfigurationIfRequired(Options(), L"AB12"), std::bad_weak_ptr);
}

TEST_F(CustomConfigurationUpdaterGUITest, TheRunIsLoggedWithItsId) {
    UseFactory(kNoLimit, std::make_shared<RecordingDownloader>());
    CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"AB12");
    fltest::LogCapture log;
    CustomConfigurationUpdaterGUI::GetInstance()->UpdateConfigurationIfRequired(Options(), L"AB12");
    EXPECT_TRUE(log.Contains(70, L"CustomConfigurationUpdaterGUI::UpdateConfigurationIfRequired AB12"))
        << log.Text();
}

TEST_F(CustomConfigurationUpdaterGUITest, SystemProxiesAreTriedBeforeTheDirectRoute) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        // Host and port of the proxy routes before the direct one.
        std::vector<std::pair<std::wstring, uint16_t>> proxies;
    };
    const std::vector<Case> cases = {
        {"host and port", {{"http_proxy", "proxy.test:3128"}}, {{L"proxy.test", 3128}}},
        {"host without port", {{"http_proxy", "proxy.test"}}, {}},
        {"no variables", {}, {}},
        {"two proxies, one of them twice",
         {{"http_proxy", "http://u:p@a.test:8080/"},
          {"https_proxy", "https://b.test"},
          {"HTTP_PROXY", "a.test:8080"}},
         {{L"a.test", 8080}, {L"b.test", 443}}},
        {"IPv6 proxy", {{"https_proxy", "http://[::1]:3128"}}, {{L"::1", 3128}}},
        {"port out of range", {{"http_proxy", "proxy.test:70000"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomConfigurationUpdaterGUI::ResetForTests();
        flplatform::ProxyEnvironment::SetVariablesForTests(c.variables);
        const auto recorder = std::make_shared<RecordingDownloader>();
        UseFactory(kNoLimit, recorder);
        CustomConfigurationUpdaterGUI::CreateInstanceOnce(L"AB12");
        const auto updater = CustomConfigurationUpdaterGUI::GetInstance();
        updater->SetSystemProxies();
        updater->UpdateConfigurationIfRequired(Options(), L"AB12");

        const std::vector<ProxyInfo> routes = recorder->Routes();
        ASSERT_EQ(c.proxies.size() + 1, routes.size());
        for (size_t i = 0; i < c.proxies.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(flclientbase::ProxyType::Detected, routes[i].type);
            EXPECT_EQ(c.proxies[i].first, routes[i].options.host);
            EXPECT_EQ(c.proxies[i].second, routes[i].options.port);
            EXPECT_EQ(std::optional<std::wstring>(L""), routes[i].options.user);
            EXPECT_EQ(std::optional<std::wstring>(L""), routes[i].options.password);
            EXPECT_EQ(0, routes[i].storeCredentials);
        }
        EXPECT_EQ(ProxyInfo::NoProxyInfo(), routes.back());
        EXPECT_FALSE(updater->IsConfigurationChanged());
    }
}

}  // namespace
