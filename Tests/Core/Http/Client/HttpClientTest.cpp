// The client's queue and limit of parallel requests, retries that free their slot, cancelling everything and
// releasing a client with running requests, on the shared I/O service against the loopback HTTP peer.
//
// Requests are held running without timing: each is a streamed POST whose body stays paused until the test
// releases it, so "running" lasts exactly as long as the test wants. A request has reached the peer once
// libcurl asks it for its body (connected, request head sent).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/HttpRequestStatus.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/IHttpRequest.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Peers/HttpTestServer.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhttp::ErrorCode;
using flhttp::HttpRequestStatus;
using flhttp::IHttpClient;
using flhttp::IHttpRequest;
using flhttp::RequestReadResponse;
using fltest::peers::HttpTestRequest;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;
using Change = flhttp::IHttpClient::Change;

// Guards every wait so that a fault fails the test instead of hanging it.
constexpr std::chrono::seconds kGuard(20);

// How a request ended, as its finished callback saw it.
struct Outcome {
    HttpRequestStatus status = HttpRequestStatus::Inactive;
    bool canRetry = false;
    std::optional<flhttp::Error> error;
    bool onStrand = false;
};

// One request of the test and what it observed. Thread-safe: the callbacks run on the client's strand.
class Probe {
public:
    Probe(std::shared_ptr<IHttpRequest> request, std::shared_ptr<flasyncwrapper::AsioStrand> strand)
        : m_request(std::move(request)), m_raw(m_request.get()), m_strand(std::move(strand)) {}

    IHttpRequest& Request() { return *m_request; }
    std::shared_ptr<IHttpRequest>& RequestPointer() { return m_request; }

    // A streamed POST to the path whose body ("body of <path>") stays paused until Release.
    void StartHeld(const HttpTestServer& server, const std::string& path) {
        m_body = "body of " + path;
        m_request->Post(server.Url(path), Callbacks(), m_body.size(),
                        [this](boost::asio::mutable_buffer buffer) { return Read(buffer); }, {}, {});
    }

    void StartGet(const std::string& url) { m_request->Get(url, Callbacks(), {}); }

    // Lets the paused body go out.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_request->ResumeRequestBody();
    }
    // Marks the body as released without resuming it (for ResumeAllRequestBodies).
    void AllowBody() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }

    // Runs on the strand inside the finished callback, after the outcome was recorded.
    void OnFinished(std::function<void()> action) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_onFinished = std::move(action);
    }

    // The finished callback asks for a retry the first time it may.
    void RetryOnce() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_retryOnce = true;
    }

    bool WaitReachedPeer() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kGuard, [this] { return m_reachedPeer; });
    }
    bool ReachedPeer() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reachedPeer;
    }

    // Waits for the count-th finished callback.
    std::optional<Outcome> WaitFinished(std::size_t count = 1) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, kGuard, [&] { return m_outcomes.size() >= count; }))
            return std::nullopt;
        return m_outcomes[count - 1];
    }
    std::vector<Outcome> Outcomes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_outcomes;
    }

private:
    flhttp::RequestCallbacks Callbacks() {
        flhttp::RequestCallbacks callbacks;
        callbacks.finished = [this](bool canRetry, bool& retry, const std::optional<flhttp::Error>& error) {
            // Through the plain pointer: a test may drop its reference while the request still reports.
            Outcome outcome{m_raw->GetStatus(), canRetry, error, m_strand->RunningInThisThread()};
            std::function<void()> action;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_retryOnce && canRetry) {
                    retry = true;
                    m_retryOnce = false;
                }
                m_outcomes.push_back(outcome);
                action = std::move(m_onFinished);
                m_changed.notify_all();
            }
            if (action) action();
        };
        return callbacks;
    }

    RequestReadResponse Read(boost::asio::mutable_buffer buffer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_reachedPeer) {
            m_reachedPeer = true;
            m_changed.notify_all();
        }
        if (!m_released) return RequestReadResponse::FromCode(RequestReadResponse::Pause);
        if (m_sent == m_body.size()) return RequestReadResponse::FromCode(RequestReadResponse::EndOfBody);
        const std::size_t count = std::min(buffer.size(), m_body.size() - m_sent);
        std::memcpy(buffer.data(), m_body.data() + m_sent, count);
        m_sent += count;
        return RequestReadResponse::FromCount(count);
    }

    std::shared_ptr<IHttpRequest> m_request;
    IHttpRequest* m_raw;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_body;
    std::size_t m_sent = 0;
    bool m_released = false;
    bool m_reachedPeer = false;
    bool m_retryOnce = false;
    std::function<void()> m_onFinished;
    std::vector<Outcome> m_outcomes;
};

class HttpClientTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_strand = std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService());
        m_server.emplace();
        m_server->SetDefault(
            [](const HttpTestRequest& request) { return HttpTestResponse::Ok(request.body); });
    }

    void TearDown() override {
        m_probes.clear();
        m_connection.Disconnect();
        m_client.reset();
        m_server.reset();
        fltest::CoreRuntime::TearDown();
    }

    void MakeClient(uint32_t maxParallelRequests) {
        flhttp::RequestParameters parameters =
            flhttp::InitRequestParametersForDownload(false, true, std::nullopt);
        parameters.maxParallelRequests = maxParallelRequests;
        m_client = IHttpClient::Create(m_strand, parameters);
        m_connection = m_client->ConnectChange([this](Change change) {
            std::lock_guard<std::mutex> lock(m_changesMutex);
            m_changes.push_back(change);
            m_changesChanged.notify_all();
        });
    }

    Probe& NewProbe(const std::optional<flhttp::TransferParameters>& transfer = std::nullopt) {
        m_probes.push_back(std::make_unique<Probe>(m_client->CreateRequest(transfer), m_strand));
        return *m_probes.back();
    }

    // Returns once everything posted to the strand so far has run.
    void DrainStrand() {
        std::promise<void> drained;
        m_strand->Post([&] { drained.set_value(); });
        ASSERT_EQ(drained.get_future().wait_for(kGuard), std::future_status::ready);
    }

    std::vector<Change> Changes() {
        DrainStrand();
        std::lock_guard<std::mutex> lock(m_changesMutex);
        return m_changes;
    }
    bool WaitChanges(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_changesMutex);
        return m_changesChanged.wait_for(lock, kGuard, [&] { return m_changes.size() >= count; });
    }

    // How often the peer received a whole request for the path.
    std::size_t PeerRequestsFor(const std::string& path) const {
        const std::vector<HttpTestRequest> log = m_server->AccessLog();
        return static_cast<std::size_t>(std::count_if(
            log.begin(), log.end(), [&](const HttpTestRequest& r) { return r.Path() == path; }));
    }

    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::optional<HttpTestServer> m_server;
    std::shared_ptr<IHttpClient> m_client;
    flstd::SignalConnection m_connection;
    std::vector<std::unique_ptr<Probe>> m_probes;
    std::mutex m_changesMutex;
    std::condition_variable m_changesChanged;
    std::vector<Change> m_changes;
};

void ExpectEndedWell(Probe& probe) {
    const std::optional<Outcome> outcome = probe.WaitFinished();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, HttpRequestStatus::Finished);
    EXPECT_FALSE(outcome->error.has_value());
    EXPECT_TRUE(outcome->onStrand);
    EXPECT_EQ(probe.Request().GetResponseCode(), 200);
}

void ExpectCancelled(Probe& probe) {
    const std::optional<Outcome> outcome = probe.WaitFinished();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, HttpRequestStatus::Cancelled);
    ASSERT_TRUE(outcome->error.has_value());
    EXPECT_EQ(outcome->error->Code(), ErrorCode::Cancelled);
    EXPECT_EQ(outcome->error->Message(), "request cancelled");
    EXPECT_FALSE(outcome->canRetry);
}

TEST_F(HttpClientTest, LimitOfTwoQueuesTheThirdAndStartsItWhenOneEnds) {
    MakeClient(2);
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    Probe& c = NewProbe();
    a.StartHeld(*m_server, "/a");
    b.StartHeld(*m_server, "/b");
    c.StartHeld(*m_server, "/c");

    ASSERT_TRUE(a.WaitReachedPeer());
    ASSERT_TRUE(b.WaitReachedPeer());
    EXPECT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});
    EXPECT_EQ(c.Request().GetStatus(), HttpRequestStatus::Enqueued);
    EXPECT_FALSE(c.ReachedPeer());

    a.Release();
    ExpectEndedWell(a);
    ASSERT_TRUE(c.WaitReachedPeer());
    EXPECT_EQ(Changes(), (std::vector<Change>{Change::RequestQueued, Change::RequestDequeued}));
    EXPECT_EQ(b.Request().GetStatus(), HttpRequestStatus::Running);

    b.Release();
    c.Release();
    ExpectEndedWell(b);
    ExpectEndedWell(c);
    EXPECT_EQ(Changes().size(), 2u);
    EXPECT_EQ(PeerRequestsFor("/c"), 1u);
}

TEST_F(HttpClientTest, LimitZeroRunsEveryRequestAtOnceWithoutAnyChange) {
    MakeClient(0);
    std::vector<Probe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(&NewProbe());
        probes.back()->StartHeld(*m_server, "/r" + std::to_string(i));
    }
    // All five are held at once: none waits for another.
    for (Probe* probe : probes) ASSERT_TRUE(probe->WaitReachedPeer());

    // One call resumes every paused body.
    for (Probe* probe : probes) probe->AllowBody();
    m_client->ResumeAllRequestBodies();
    for (Probe* probe : probes) ExpectEndedWell(*probe);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(HttpClientTest, CancelledQueuedRequestNeverReachesThePeer) {
    MakeClient(1);
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    a.StartHeld(*m_server, "/a");
    b.StartHeld(*m_server, "/b");
    ASSERT_TRUE(a.WaitReachedPeer());
    ASSERT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});

    b.Request().Cancel();
    ExpectCancelled(b);
    a.Release();
    ExpectEndedWell(a);

    DrainStrand();
    EXPECT_FALSE(b.ReachedPeer());
    EXPECT_EQ(PeerRequestsFor("/b"), 0u);
    EXPECT_EQ(b.Outcomes().size(), 1u);
    // It left the queue by its cancellation, not by being served.
    EXPECT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});
}

TEST_F(HttpClientTest, RequestReleasedWhileQueuedIsSkippedWhenTheQueueIsServed) {
    MakeClient(1);
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    Probe& c = NewProbe();
    a.StartHeld(*m_server, "/a");
    b.StartHeld(*m_server, "/b");
    c.StartHeld(*m_server, "/c");
    ASSERT_TRUE(a.WaitReachedPeer());
    // Dropped on the strand just before a's slot is handed on, so b's deletion is still on its way when the
    // queue is served.
    a.OnFinished([&b] { b.RequestPointer().reset(); });

    a.Release();
    ExpectEndedWell(a);
    ASSERT_TRUE(c.WaitReachedPeer());
    // b's own deletion cancels it.
    ExpectCancelled(b);
    EXPECT_FALSE(b.ReachedPeer());
    EXPECT_EQ(Changes(), (std::vector<Change>{Change::RequestQueued, Change::RequestQueued,
                                              Change::RequestDequeued, Change::RequestDequeued}));
    c.Release();
    ExpectEndedWell(c);

    // Nothing of b is left in the client.
    fltest::LogCapture log;
    m_client->CancelAllRequests();
    DrainStrand();
    EXPECT_TRUE(log.LinesWith(std::string("HttpClientImpl::InternalCancelAllRequests()")).empty());
}

TEST_F(HttpClientTest, LoweringTheLimitStopsNoRunningRequestAndAppliesToTheNextDispatch) {
    MakeClient(2);
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    a.StartHeld(*m_server, "/a");
    b.StartHeld(*m_server, "/b");
    ASSERT_TRUE(a.WaitReachedPeer());
    ASSERT_TRUE(b.WaitReachedPeer());

    flhttp::RequestParameters parameters = m_client->GetParameters();
    parameters.maxParallelRequests = 1;
    m_client->SetParameters(parameters);

    Probe& c = NewProbe();
    c.StartHeld(*m_server, "/c");
    EXPECT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});
    EXPECT_EQ(a.Request().GetStatus(), HttpRequestStatus::Running);
    EXPECT_EQ(b.Request().GetStatus(), HttpRequestStatus::Running);
    EXPECT_EQ(c.Request().GetStatus(), HttpRequestStatus::Enqueued);

    // With one of the two still running the new limit is reached, so the queued request keeps waiting.
    a.Release();
    ExpectEndedWell(a);
    EXPECT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});
    EXPECT_EQ(c.Request().GetStatus(), HttpRequestStatus::Enqueued);

    b.Release();
    ExpectEndedWell(b);
    ASSERT_TRUE(c.WaitReachedPeer());
    EXPECT_EQ(Changes(), (std::vector<Change>{Change::RequestQueued, Change::RequestDequeued}));
    c.Release();
    ExpectEndedWell(c);
}

TEST_F(HttpClientTest, RaisingTheLimitLetsQueuedRequestsFillTheNewSlots) {
    MakeClient(1);
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    Probe& c = NewProbe();
    a.StartHeld(*m_server, "/a");
    b.StartHeld(*m_server, "/b");
    c.StartHeld(*m_server, "/c");
    ASSERT_TRUE(a.WaitReachedPeer());
    ASSERT_EQ(Changes(), (std::vector<Change>{Change::RequestQueued, Change::RequestQueued}));

    flhttp::RequestParameters parameters = m_client->GetParameters();
    parameters.maxParallelRequests = 3;
    m_client->SetParameters(parameters);

    // The slot a frees and the two new ones go to both queued requests.
    a.Release();
    ExpectEndedWell(a);
    ASSERT_TRUE(b.WaitReachedPeer());
    ASSERT_TRUE(c.WaitReachedPeer());
    b.Release();
    c.Release();
    ExpectEndedWell(b);
    ExpectEndedWell(c);
}

TEST_F(HttpClientTest, RetryFreesTheSlotAtOnceAndTheRetriedRequestQueuesBehindTheRunningOne) {
    MakeClient(1);
    // The first attempt at /flaky is reset by the peer, the second answered.
    std::mutex attemptsMutex;
    int attempts = 0;
    m_server->Route("/flaky", [&](const HttpTestRequest&) {
        std::lock_guard<std::mutex> lock(attemptsMutex);
        return ++attempts == 1 ? HttpTestResponse::Reset() : HttpTestResponse::Ok("second");
    });
    flhttp::TransferParameters transfer = m_client->GetParameters().Transfer();
    transfer.retryWindow = boost::posix_time::seconds(30);
    transfer.retryDelay = boost::posix_time::milliseconds(20);
    transfer.longRetryDelay = boost::posix_time::milliseconds(20);

    Probe& a = NewProbe(transfer);
    a.RetryOnce();
    Probe& b = NewProbe();
    a.StartGet(m_server->Url("/flaky"));
    b.StartHeld(*m_server, "/b");

    const std::optional<Outcome> failed = a.WaitFinished();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->status, HttpRequestStatus::Failed);
    EXPECT_TRUE(failed->canRetry);
    // The queued request got the slot while the failed one waits for its delay.
    ASSERT_TRUE(b.WaitReachedPeer());
    ASSERT_TRUE(Time().RunUntil([&] { return a.Request().GetStatus() == HttpRequestStatus::WaitForRetry; }));
    EXPECT_EQ(Changes(), (std::vector<Change>{Change::RequestQueued, Change::RequestDequeued}));

    // After its delay the retried request is dispatched like a new one and queues behind b.
    Time().Advance(std::chrono::milliseconds(20));
    ASSERT_TRUE(WaitChanges(3));
    EXPECT_EQ(Changes(),
              (std::vector<Change>{Change::RequestQueued, Change::RequestDequeued, Change::RequestQueued}));
    EXPECT_EQ(a.Request().GetStatus(), HttpRequestStatus::WaitForRetry);
    EXPECT_EQ(PeerRequestsFor("/flaky"), 1u);

    b.Release();
    ExpectEndedWell(b);
    const std::optional<Outcome> second = a.WaitFinished(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->status, HttpRequestStatus::Finished);
    EXPECT_FALSE(second->error.has_value());
    EXPECT_EQ(a.Request().GetResponseCode(), 200);
    EXPECT_EQ(PeerRequestsFor("/flaky"), 2u);
    EXPECT_EQ(Changes().back(), Change::RequestDequeued);
}

TEST_F(HttpClientTest, CancelAllRequestsCancelsCreatedQueuedAndRunningRequests) {
    fltest::LogCapture log;
    MakeClient(2);
    Probe& created = NewProbe();
    Probe& running1 = NewProbe();
    Probe& running2 = NewProbe();
    Probe& queued = NewProbe();
    running1.StartHeld(*m_server, "/r1");
    running2.StartHeld(*m_server, "/r2");
    queued.StartHeld(*m_server, "/q");
    ASSERT_TRUE(running1.WaitReachedPeer());
    ASSERT_TRUE(running2.WaitReachedPeer());
    ASSERT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});

    m_client->CancelAllRequests();
    ExpectCancelled(running1);
    ExpectCancelled(running2);
    ExpectCancelled(queued);
    EXPECT_EQ(created.Request().Wait(boost::posix_time::not_a_date_time), 1);
    EXPECT_EQ(created.Request().GetStatus(), HttpRequestStatus::Cancelled);

    EXPECT_TRUE(
        log.Contains(200, L"HttpClientImpl::InternalCancelAllRequests(): Discarding 1 queued requests!"));
    EXPECT_TRUE(
        log.Contains(200, L"HttpClientImpl::InternalCancelAllRequests(): Discarding 3 pending requests!"));
    DrainStrand();
    // The queued request was cancelled before the running ones ended, so none of their slots served it.
    EXPECT_FALSE(queued.ReachedPeer());
    EXPECT_EQ(Changes(), std::vector<Change>{Change::RequestQueued});
    for (Probe* probe : {&running1, &running2, &queued}) EXPECT_EQ(probe->Outcomes().size(), 1u);

    // The client takes requests again afterwards.
    Probe& later = NewProbe();
    later.StartGet(m_server->Url("/later"));
    ExpectEndedWell(later);
}

TEST_F(HttpClientTest, DroppingTheClientAndItsRunningRequestsCancelsThemThenDestroysTheClient) {
    flhttp::RequestParameters parameters =
        flhttp::InitRequestParametersForDownload(false, true, std::nullopt);
    std::shared_ptr<IHttpClient> client =
        IHttpClient::Create(flasyncwrapper::GetGlobalIOService(), parameters);
    flstd::SignalConnection connection = client->ConnectChange([](Change) {});
    Probe first(client->CreateRequest(std::nullopt), m_strand);
    Probe second(client->CreateRequest(std::nullopt), m_strand);
    first.StartHeld(*m_server, "/first");
    second.StartHeld(*m_server, "/second");
    ASSERT_TRUE(first.WaitReachedPeer());
    ASSERT_TRUE(second.WaitReachedPeer());

    const std::weak_ptr<IHttpClient> weakClient = client;
    client.reset();
    first.RequestPointer().reset();
    second.RequestPointer().reset();

    for (Probe* probe : {&first, &second}) {
        const std::optional<Outcome> outcome = probe->WaitFinished();
        ASSERT_TRUE(outcome.has_value());
        ASSERT_TRUE(outcome->error.has_value());
        EXPECT_EQ(outcome->error->Code(), ErrorCode::Cancelled);
        EXPECT_EQ(outcome->error->Message(), "request cancelled");
    }
    // The client's destruction follows on its strand; its change signal goes with it.
    const auto deadline = std::chrono::steady_clock::now() + kGuard;
    while (connection.IsConnected() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_TRUE(weakClient.expired());
    EXPECT_EQ(PeerRequestsFor("/first") + PeerRequestsFor("/second"), 0u);
}

}  // namespace
